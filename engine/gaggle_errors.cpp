/*
 * Builds a kpRuntimeException from a code and optional name, then throws it.
 */
#include "engine/gaggle_errors.h"

#include "engine/runtime_error.h"

void kpRaiseGaggleError(int32_t code, const std::string& name) {
  kpRuntimeException error(code);
  if (!name.empty()) error.SetName(name);
  throw error;
}
