// The mark of an exported C function of libnpkp32.so: C linkage and default
// visibility (everything else in the library is hidden). Use it on the
// definition; the declarations in host/npkp32.h carry the same linkage.
#pragma once

#ifdef __cplusplus
#define KP_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define KP_EXPORT __attribute__((visibility("default")))
#endif
