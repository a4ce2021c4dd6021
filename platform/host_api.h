/* The platform layer's C interface for hosts that load the run-time library
   with dlopen (the player, tests through the exports): choose the window
   backend, make a top-level window to give the run time, read its pixels, run
   the headless virtual clock, and record message boxes. Exported from
   libkpplatform.so. Integers are int32_t; windows are pointer-sized handles;
   texts are 8-bit characters. */
#pragma once

#include <stdint.h>

#if defined(__cplusplus)
#define KP_PLATFORM_API extern "C" __attribute__((visibility("default")))
#else
#define KP_PLATFORM_API __attribute__((visibility("default")))
#endif

/* Makes a fresh window system of that name current ("headless", or "gtk" in a
   host that links the desktop view): 1, or 0 for an unknown name, a null text
   or a backend that cannot work here (nothing changed). Every earlier window is gone. */
KP_PLATFORM_API int32_t kpplat_SelectBackend(const char* name);

/* A visible top-level window without a frame whose client area is width by
   height; null for a negative size. */
KP_PLATFORM_API void* kpplat_CreateWindow(int32_t client_width, int32_t client_height);
/* 1 when the window was destroyed, 0 for a stale or forged handle. */
KP_PLATFORM_API int32_t kpplat_DestroyWindow(void* window);
/* 1 while the handle names a window. */
KP_PLATFORM_API int32_t kpplat_IsWindow(void* window);

/* The colour 0x00RRGGBB of a pixel of the window's client surface in *color:
   1, or 0 (nothing written) for a stale handle, a point outside the client
   area or a null color. */
KP_PLATFORM_API int32_t kpplat_GetPixel(void* window, int32_t x, int32_t y, uint32_t* color);

/* The virtual clock of a window model with the headless view (0 and nothing
   done on a backend that runs on real time): run it
   ms forward delivering every timer due (the number of timer messages), one
   tick to the next timer (1, or 0 when no timer is set), the time in ms. */
KP_PLATFORM_API int32_t kpplat_RunFor(int32_t ms);
KP_PLATFORM_API int32_t kpplat_Tick(void);
KP_PLATFORM_API int64_t kpplat_Now(void);

/* Installs a recorder of message boxes (replacing one installed before; 1),
   which answers each box with answer (OK is 1) after running the virtual clock
   run_ms_while_open ms, as a modal loop would; removes it (1, or 0 when none). */
KP_PLATFORM_API int32_t kpplat_InstallMessageBoxRecorder(int32_t answer, int32_t run_ms_while_open);
KP_PLATFORM_API int32_t kpplat_RemoveMessageBoxRecorder(void);
/* The boxes recorded, in the order shown (0 without a recorder). */
KP_PLATFORM_API int32_t kpplat_MessageBoxCount(void);
/* Box number index (from 0): its text and caption copied into the buffers
   (cut to size - 1 characters and always terminated; a null buffer or size 0
   takes nothing), its style in *style when given. Returns the full text length,
   or -1 for an index without a box. */
KP_PLATFORM_API int32_t kpplat_GetMessageBox(int32_t index, char* text, int32_t text_size, char* caption,
                                             int32_t caption_size, uint32_t* style);
/* Forgets the boxes recorded so far (0 without a recorder). */
KP_PLATFORM_API int32_t kpplat_ClearMessageBoxes(void);
