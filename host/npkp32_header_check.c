/* Compiles the public header as C, so that hosts written in C can use it. */
#include "host/npkp32.h"

/* One use of each record type keeps the check honest about their layout. */
int32_t kp_header_check_sum(const kpObjectTypeRecord* type, const kpRect* rect, const kpTypeTextPair* pair,
                            const kpObjectInfoRecord* info) {
  return type->x + type->y + rect->left + rect->top + rect->right + rect->bottom + pair->type + info->left + info->top;
}
