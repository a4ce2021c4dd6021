// The mark of an exported C function of the library: C linkage and default
// visibility (everything else in libnpkp32.so is hidden; npkp32.dll exports
// what its module-definition file names, host/windows_library.cmake). Use it
// on the definition, with KP_CALLCONV (host/npkp32.h) between the result type
// and the name; the declarations in host/npkp32.h carry the same linkage.
#pragma once

#ifdef __cplusplus
#define KP_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define KP_EXPORT __attribute__((visibility("default")))
#endif
