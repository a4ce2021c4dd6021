/* The platform layer's C interface for hosts that load the run-time library
   (the player, an authoring environment, tests through the exports): choose
   the window system, make the windows to give the run time and read them
   back, feed them input, drive the clocks, answer message boxes and read what
   was asked of the sound backend. Exported from libkpplatform.so; the run time
   (libnpkp32.so) shares its windows, clocks, message boxes and sound with the
   host through it. Compiles as C and as C++.

   Integers are int32_t; windows are pointer-sized opaque handles (void*);
   texts are zero-terminated 8-bit texts in code page 1252. Every call is safe
   with a stale or forged window handle and with null pointers: each says what
   it returns then, and changes nothing. Text results are copied cut to
   size - 1 characters and always terminated (a null buffer or a size of 0
   takes nothing); the result is the full length, so a host can tell a cut.

   The window model: on Linux every window is a record of one window model,
   shown by a view: "headless" (shows nothing; time is a virtual clock that
   moves only when the host runs it, so every run is deterministic) or the
   desktop view (real windows and real time). Coordinates: a top-level
   window's rectangle is on the screen, a child's in its parent's client area;
   right and bottom are exclusive. */
#ifndef KELPIE_HOST_API_H
#define KELPIE_HOST_API_H

#include <stdint.h>

#if defined(__cplusplus)
#define KP_PLATFORM_API extern "C" __attribute__((visibility("default")))
#else
#define KP_PLATFORM_API __attribute__((visibility("default")))
#endif

/* ---- The window system ---- */

/* Makes a fresh window system of that name current ("headless", or "gtk" in a
   host that links the desktop view): 1, or 0 for an unknown name, a null text
   or a backend that cannot work here (nothing changed). Every earlier window
   is gone, and clocks fixed with kpplat_FixClocks are the real ones again. */
KP_PLATFORM_API int32_t kpplat_SelectBackend(const char* name);

/* ---- Windows ---- */

/* Style bits of a window (kpplat_GetWindowStyle). */
#define KPPLAT_WS_CHILD 0x40000000u
#define KPPLAT_WS_VISIBLE 0x10000000u
#define KPPLAT_WS_DISABLED 0x08000000u
#define KPPLAT_WS_BORDER 0x00800000u

/* A window's rectangle; right and bottom are exclusive. */
typedef struct {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} kpplat_Rect;

/* Every place a host gives a window below must keep the window, and every
   window inside it, within 2^29 pixels of the screen's origin (far beyond any
   screen): the window system computes screen coordinates in 32 bits. */
#define KPPLAT_SCREEN_REACH 536870912

/* A visible top-level window without a frame whose client area is width by
   height at the screen origin: a host's own window. Null for a negative size
   or one beyond KPPLAT_SCREEN_REACH. */
KP_PLATFORM_API void* kpplat_CreateWindow(int32_t client_width, int32_t client_height);
/* A visible child window of parent at (x, y) in the parent's client area,
   width by height, on top of its siblings: the kind of window a host gives the
   run time as its playground or conversation window. With framed non-zero it
   has a one-pixel border (KPPLAT_WS_BORDER), so its client area is two pixels
   narrower and lower than the window. Null for a stale or null parent, a
   negative size, or a place beyond KPPLAT_SCREEN_REACH on the screen. */
KP_PLATFORM_API void* kpplat_CreateChildWindow(void* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                                               int32_t framed);
/* Destroys the window and its children: 1, or 0 for a stale handle. */
KP_PLATFORM_API int32_t kpplat_DestroyWindow(void* window);
/* 1 while the handle names a window, else 0. */
KP_PLATFORM_API int32_t kpplat_IsWindow(void* window);

/* Moves and sizes the window: (x, y) and the size of its window rectangle, in
   the parent's client area for a child, on the screen for a top-level window
   (a negative width or height counts as 0); it is drawn again whole. 1, or 0
   (nothing changed) for a stale handle or a place that would put it, or a
   window inside it, beyond KPPLAT_SCREEN_REACH on the screen. */
KP_PLATFORM_API int32_t kpplat_MoveWindow(void* window, int32_t x, int32_t y, int32_t width, int32_t height);
/* Shows (show non-zero) or hides the window: 1, or 0 for a stale handle. */
KP_PLATFORM_API int32_t kpplat_ShowWindow(void* window, int32_t show);

/* The window rectangle in *rect: in the parent's client area for a child, on
   the screen for a top-level window. 1, or 0 (nothing written) for a stale
   handle or a null rect. */
KP_PLATFORM_API int32_t kpplat_GetWindowRect(void* window, kpplat_Rect* rect);
/* The size of the client area (the window less its frame): 1, or 0 (nothing
   written) for a stale handle; a null pointer takes nothing. */
KP_PLATFORM_API int32_t kpplat_GetClientSize(void* window, int32_t* width, int32_t* height);
/* The style word (KPPLAT_WS_ bits and others) in *style: 1, or 0 (nothing
   written) for a stale handle or a null style. */
KP_PLATFORM_API int32_t kpplat_GetWindowStyle(void* window, uint32_t* style);
/* The window's text (its caption; an edit control's whole text) copied into
   the buffer: the full length, or -1 for a stale handle. */
KP_PLATFORM_API int32_t kpplat_GetWindowCaption(void* window, char* buffer, int32_t size);
/* Where the window's client area begins in the client area of its top-level
   window ((0, 0) for a top-level window): add a point of the window's client
   area to it to give that point to kpplat_MouseDown. 1, or 0 (nothing
   written) for a stale handle; a null pointer takes nothing. */
KP_PLATFORM_API int32_t kpplat_GetClientOrigin(void* window, int32_t* x, int32_t* y);
/* The parent of a child window; null for a top-level window or a stale handle. */
KP_PLATFORM_API void* kpplat_GetParent(void* window);
/* The children of parent from the top of the z-order to the bottom (for a
   null parent: the top-level windows): the first max of them go into
   children[] and the number of them all is returned; -1 for a stale parent.
   A null array or a max of 0 or less takes nothing. */
KP_PLATFORM_API int32_t kpplat_GetChildWindows(void* parent, void** children, int32_t max);

/* The colour 0x00RRGGBB of a pixel of the window's client surface in *color:
   1, or 0 (nothing written) for a stale handle, a point outside the client
   area or a null color. */
KP_PLATFORM_API int32_t kpplat_GetPixel(void* window, int32_t x, int32_t y, uint32_t* color);

/* ---- Input ----
   Events go into the window model as a user's do (the desktop view feeds its
   real events the same way). On a window system that is no window model (a
   platform's own windows) they are refused: 0. */

/* Mouse buttons and the modifier keys held during an event. */
#define KPPLAT_BUTTON_LEFT 0
#define KPPLAT_BUTTON_RIGHT 1
#define KPPLAT_SHIFT 1
#define KPPLAT_CONTROL 2

/* A mouse button goes down or up at (x, y) of a top-level window's client
   area with the modifiers held (other bits are ignored). The model's hit test
   picks the window under the point: the deepest visible one (a static text
   lets the event through to what lies beneath; a disabled window or a frame
   takes it and does nothing); a press and release of the left button on a
   push button click it. 1 when the event reached a window that takes input;
   0 for a stale handle, a child window, a point outside the client area, an
   unknown button, or a disabled or hidden window. */
KP_PLATFORM_API int32_t kpplat_MouseDown(void* window, int32_t x, int32_t y, int32_t button, int32_t modifiers);
KP_PLATFORM_API int32_t kpplat_MouseUp(void* window, int32_t x, int32_t y, int32_t button, int32_t modifiers);
/* A key goes down or up at the focus window, by its virtual-key code (1 to
   255: letters and digits are their upper-case ASCII codes, 13 Enter,
   27 Escape, 32 the space bar, 37 to 40 the arrows left, up, right and down,
   16 shift, 17 control), with the modifiers held. A key stays down from
   kpplat_KeyDown to kpplat_KeyUp. 1 when the focus window takes input; 0 for
   a code out of range, no focus window, or one that is hidden or disabled. */
KP_PLATFORM_API int32_t kpplat_KeyDown(int32_t virtual_key, int32_t modifiers);
KP_PLATFORM_API int32_t kpplat_KeyUp(int32_t virtual_key, int32_t modifiers);
/* A character is typed (a code page 1252 byte, 1 to 255, as the key that is
   down types it: 'a', 'A' with shift, 13 for Enter): it goes to the window
   that got that key while the key is down, else to the focus window. 1 when
   that window takes input; 0 otherwise or for a character out of range. */
KP_PLATFORM_API int32_t kpplat_TypeCharacter(int32_t character, int32_t modifiers);
/* The keyboard focus goes to the window: 1, or 0 for a stale handle. */
KP_PLATFORM_API int32_t kpplat_SetFocus(void* window);

/* ---- Time ---- */

/* The headless virtual clock (0 and nothing done on a window system that runs
   on real time): run it ms forward delivering every timer due (the number of
   timer messages), one tick to the next timer (1, or 0 when no timer is set),
   the time in ms. */
KP_PLATFORM_API int32_t kpplat_RunFor(int32_t ms);
KP_PLATFORM_API int32_t kpplat_Tick(void);
KP_PLATFORM_API int64_t kpplat_Now(void);

/* The event loop, one call a host makes from its own loop: handles the window
   system's events for at most max_ms ms of its clock, or until done(context)
   gives non-zero (asked before each event and at the end; a null done never
   does). On the headless system the virtual clock runs timer by timer (with
   no timer left it still moves to the end); on the desktop view the real event
   loop runs in real time (input, paints, timers). 1 when done said so, else 0
   (a max_ms of 0 or less runs nothing). */
typedef int32_t (*kpplat_Condition)(void* context);
KP_PLATFORM_API int32_t kpplat_RunEvents(int32_t max_ms, kpplat_Condition done, void* context);

/* Fixes the clocks a program reads while the window system runs on the
   virtual clock: from this call on, the calendar time (seconds since
   1970-01-01 00:00 UTC; it seeds RANDOM NUMBER at each set-up of the run time)
   reads calendar_seconds and the local time of day behind GET TICKS reads
   day_milliseconds after midnight, both moving on as the virtual clock runs
   (the time of day wraps at midnight). This is the headless player's rule
   (2000-01-01 12:00:00 UTC and noon at clock 0). 1; 0 (nothing changed) on a
   window system that runs on real time, for day_milliseconds outside
   0 to 86,399,999 or for calendar_seconds beyond 2^62 either way. */
KP_PLATFORM_API int32_t kpplat_FixClocks(int64_t calendar_seconds, int32_t day_milliseconds);
/* The program reads the real calendar and time of day again: 1. */
KP_PLATFORM_API int32_t kpplat_UseRealClocks(void);

/* ---- Message boxes ---- */

/* Answers of a message box (what kpplat_InstallMessageBoxRecorder and a
   callback give). */
#define KPPLAT_ANSWER_OK 1
#define KPPLAT_ANSWER_CANCEL 2
#define KPPLAT_ANSWER_YES 6
#define KPPLAT_ANSWER_NO 7

/* Installs a recorder of message boxes (replacing one installed before; 1),
   which answers each box with answer after running the virtual clock
   run_ms_while_open ms, as a modal loop would; removes it (1, or 0 when none). */
KP_PLATFORM_API int32_t kpplat_InstallMessageBoxRecorder(int32_t answer, int32_t run_ms_while_open);
KP_PLATFORM_API int32_t kpplat_RemoveMessageBoxRecorder(void);
/* The boxes recorded, in the order shown (0 without a recorder). */
KP_PLATFORM_API int32_t kpplat_MessageBoxCount(void);
/* Box number index (from 0): its text and caption copied into the buffers,
   its style in *style when given. Returns the full text length, or -1 for an
   index without a box. */
KP_PLATFORM_API int32_t kpplat_GetMessageBox(int32_t index, char* text, int32_t text_size, char* caption,
                                             int32_t caption_size, uint32_t* style);
/* Forgets the boxes recorded so far (1, or 0 without a recorder). */
KP_PLATFORM_API int32_t kpplat_ClearMessageBoxes(void);

/* Chooses the answer box by box: the recorder calls answer with the context,
   the box's caption, text and style (texts valid during the call) once the box
   has been recorded and the clock has run, and the box returns what it
   returns. A null answer goes back to the recorder's fixed answer. 1, or 0
   (nothing changed) without a recorder; removing the recorder forgets it. */
typedef int32_t (*kpplat_MessageBoxAnswer)(void* context, const char* caption, const char* text, uint32_t style);
KP_PLATFORM_API int32_t kpplat_SetMessageBoxAnswer(kpplat_MessageBoxAnswer answer, void* context);

/* ---- Sound ---- */

/* What was asked of the sound backend. */
#define KPPLAT_SOUND_ASYNC 1       /* play a file and go on */
#define KPPLAT_SOUND_SYNC 2        /* play a file to its end, then go on */
#define KPPLAT_SOUND_PURGE 3       /* stop what plays */
#define KPPLAT_SOUND_CLOSE_MUSIC 4 /* close the "music" device */

/* The record of the headless sound backend (the default one; it plays nothing
   and records each call in order; when it holds 4096 calls it forgets the
   older half). The number of calls recorded (0 while another backend plays). */
KP_PLATFORM_API int32_t kpplat_SoundCallCount(void);
/* Call number index (from 0): its kind (KPPLAT_SOUND_) in *kind when given,
   the path of the file it played copied into the buffer (empty for a purge
   and for close music). Returns the path's full length, or -1 for an index
   without a call. */
KP_PLATFORM_API int32_t kpplat_GetSoundCall(int32_t index, int32_t* kind, char* path, int32_t size);
/* Forgets the calls recorded so far: 1, or 0 while another backend plays. */
KP_PLATFORM_API int32_t kpplat_ClearSoundCalls(void);

#endif /* KELPIE_HOST_API_H */
