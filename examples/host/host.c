/* A small authoring host in C: what an authoring environment does to host the
 * Kelpie run time through libnpkp32.so (host/npkp32.h) and the platform layer
 * (platform/host_api.h).
 *
 *   example_host FOLDER TASK LINE CHECK
 *
 * FOLDER holds a program as its files lie unpacked (NAME.kpp, *.kpg, main.kpt
 * and a TASK.kpt per other task). The host makes its own window with a
 * playground and a conversation window inside, sets the translator and the run
 * time up from the folder, loads the main task and the sub-tasks, sets a
 * breakpoint at item LINE (from 0) of TASK, runs to it, shows where the
 * program stands and the boxes of the innermost task call, steps twice,
 * resumes to the end, shows the conversation text, then checks the syntax of
 * the task file CHECK.kpt of the folder and shows the messages it gives. A
 * read of the program gets an empty line. Exit status 0, or 1 when something
 * could not be done.
 *
 *   example_host examples/host/shop main 4 tally */
#define _POSIX_C_SOURCE 200809L

#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "host/npkp32.h"
#include "platform/host_api.h"

enum { kLineSize = 512, kTextSize = 256, kMaxPasses = 10000 };

/* ---- Growing lists ---- */

typedef struct {
  char** items;
  int32_t count;
} TextList;

typedef struct {
  int32_t* items;
  int32_t count;
} IntList;

static void* grown(void* items, int32_t count, size_t size) {
  void* more = realloc(items, (size_t)(count + 1) * size);
  if (more == NULL) {
    fputs("example_host: out of memory\n", stderr);
    exit(1);
  }
  return more;
}

static void add_text(TextList* list, const char* text) {
  list->items = grown(list->items, list->count, sizeof *list->items);
  list->items[list->count] = malloc(strlen(text) + 1);
  if (list->items[list->count] == NULL) exit(1);
  strcpy(list->items[list->count++], text);
}

static void add_int(IntList* list, int32_t value) {
  list->items = grown(list->items, list->count, sizeof *list->items);
  list->items[list->count++] = value;
}

static void free_texts(TextList* list) {
  for (int32_t i = 0; i < list->count; ++i) free(list->items[i]);
  free(list->items);
  list->items = NULL;
  list->count = 0;
}

/* ---- Reading the program's files ---- */

/* A file of the folder, found whatever its letter case. */
static FILE* open_in_folder(const char* folder, const char* name) {
  DIR* dir = opendir(folder);
  if (dir == NULL) return NULL;
  FILE* file = NULL;
  for (struct dirent* entry = readdir(dir); entry != NULL && file == NULL; entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name) != 0) continue;
    char path[kLineSize * 2];
    snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
    file = fopen(path, "r");
  }
  closedir(dir);
  return file;
}

/* One line without its line end; at the end of the file, the empty line. */
static const char* read_line(FILE* file, char line[kLineSize]) {
  if (fgets(line, kLineSize, file) == NULL) line[0] = '\0';
  line[strcspn(line, "\r\n")] = '\0';
  return line;
}

static void skip_lines(FILE* file, int count) {
  char line[kLineSize];
  while (count-- > 0) read_line(file, line);
}

/* Lines up to an empty one. */
static void read_list(FILE* file, TextList* list) {
  char line[kLineSize];
  while (read_line(file, line)[0] != '\0') add_text(list, line);
}

typedef struct {
  IntList ids, breaks, modes;
  TextList texts, markers, boxes, parameters;
  char key[kLineSize];
} Task;

static void free_task(Task* task) {
  free(task->ids.items);
  free(task->breaks.items);
  free(task->modes.items);
  free_texts(&task->texts);
  free_texts(&task->markers);
  free_texts(&task->boxes);
  free_texts(&task->parameters);
  memset(task, 0, sizeof *task);
}

/* Items of three lines each: a number, the kind, the content; an empty first line ends them. */
static void read_items(FILE* file, Task* task) {
  char line[kLineSize];
  while (read_line(file, line)[0] != '\0') {
    char kind[kLineSize];
    read_line(file, kind);
    read_line(file, line);
    if (strcmp(kind, "INSTRUCTION") == 0) {
      const char* blank = strchr(line, ' ');
      add_int(&task->ids, line[0] != '\0' ? (int32_t)atoi(line) : -1);
      add_text(&task->texts, blank != NULL ? blank + 1 : "");
      add_text(&task->markers, "");
    } else if (strcmp(kind, "LABEL") == 0) {
      char marker[kLineSize + 1];
      snprintf(marker, sizeof marker, "@%s", line);
      add_int(&task->ids, -1);
      add_text(&task->texts, "");
      add_text(&task->markers, marker);
    } else {
      continue;
    }
    add_int(&task->breaks, 0);
  }
}

static int read_task(const char* folder, const char* name, Task* task) {
  char file_name[kLineSize + 8];
  snprintf(file_name, sizeof file_name, "%s.kpt", name);
  FILE* file = open_in_folder(folder, file_name);
  if (file == NULL) return 0;
  if (strcmp(name, "main") == 0) {
    skip_lines(file, 8);
  } else {
    char line[kLineSize];
    skip_lines(file, 3);
    snprintf(task->key, sizeof task->key, "%s", read_line(file, line));
    skip_lines(file, 2);
    while (read_line(file, line)[0] != '\0') {
      add_text(&task->parameters, line);
      add_int(&task->modes, strcmp(read_line(file, line), "True") == 0 ? 1 : 0);
    }
    skip_lines(file, 1);
  }
  read_list(file, &task->boxes);
  skip_lines(file, 1);
  read_items(file, task);
  fclose(file);
  return 1;
}

typedef struct {
  char folder[kLineSize];
  TextList tasks, globals, type_texts;
  kpObjectTypeRecord* types;
  int32_t type_count;
} Program;

static int has_extension(const char* name, const char* extension) {
  const size_t n = strlen(name), e = strlen(extension);
  return n > e && strcasecmp(name + n - e, extension) == 0;
}

/* The objects file: global boxes, then object types of six lines each. */
static void read_objects(Program* program, FILE* file) {
  char line[kLineSize];
  skip_lines(file, 3);
  read_list(file, &program->globals);
  skip_lines(file, 1);
  while (read_line(file, line)[0] != '\0') {
    add_text(&program->type_texts, line);
    for (int i = 0; i < 5; ++i) add_text(&program->type_texts, read_line(file, line));
  }
}

static void free_program(Program* program) {
  free_texts(&program->tasks);
  free_texts(&program->globals);
  free_texts(&program->type_texts);
  free(program->types);
  program->types = NULL;
}

static int read_program(Program* program) {
  DIR* dir = opendir(program->folder);
  if (dir == NULL) return 0;
  for (struct dirent* entry = readdir(dir); entry != NULL; entry = readdir(dir)) {
    const int is_program = has_extension(entry->d_name, ".kpp");
    if (!is_program && !has_extension(entry->d_name, ".kpg")) continue;
    FILE* file = open_in_folder(program->folder, entry->d_name);
    if (file == NULL) continue;
    if (is_program && program->tasks.count == 0) {
      skip_lines(file, 3);
      read_list(file, &program->tasks);
    } else if (!is_program) {
      read_objects(program, file);
    }
    fclose(file);
  }
  closedir(dir);
  /* The records point into the texts, which no longer move. */
  program->type_count = program->type_texts.count / 6;
  program->types = calloc((size_t)program->type_count + 1, sizeof *program->types);
  for (int32_t i = 0; program->types != NULL && i < program->type_count; ++i) {
    char** t = program->type_texts.items + 6 * i;
    kpObjectTypeRecord record = {t[0], t[1], t[2], t[5], (int32_t)atoi(t[3]), (int32_t)atoi(t[4])};
    program->types[i] = record;
  }
  return program->tasks.count > 0 && program->types != NULL;
}

/* ---- The host ---- */

typedef struct {
  void* window;
  void* playground;
  void* conversation;
  char* text; /* the conversation so far */
  size_t text_size;
} Host;

/* The run time's message boxes, answered OK and shown. */
static int32_t show_box(void* context, const char* caption, const char* text, uint32_t style) {
  (void)context;
  (void)style;
  printf("  message: [%s] %s\n", caption, text);
  return KPPLAT_ANSWER_OK;
}

static void append_conversation(Host* host, const char* text) {
  const size_t n = strlen(text);
  char* more = realloc(host->text, host->text_size + n + 1);
  if (more == NULL) exit(1);
  host->text = more;
  memcpy(host->text + host->text_size, text, n + 1);
  host->text_size += n;
}

/* One scheduler pass with the conversation served and the playground drawn
 * after it; then the window system's events of 10 ms. */
static int32_t pass(Host* host) {
  const int32_t result = rt_Perform((kpHWND)host->playground, 0, 0, 0, 0, 0);
  cw_PositionWindow((kpHWND)host->conversation);
  append_conversation(host, cw_GetIOBuffer());
  if (cw_GetListen()) cw_FinishListen(""); /* this host types nothing */
  kpRect shown;
  pw_DrawThePlayground((kpHWND)host->playground, &shown);
  kpplat_RunEvents(10, NULL, NULL);
  return result;
}

static void show_status(const char* what, int32_t result) {
  char task[KP_WHOLE_TEXT_SIZE];
  int32_t line = -1;
  rt_Status(task, &line);
  printf("%s %d, at %s line %d\n", what, (int)result, task, (int)line);
}

/* The local boxes of the innermost task call of the process being debugged. */
static void show_boxes(void) {
  const int32_t process = rt_GetCurrentProcessID();
  int32_t boxes[64];
  const int32_t count = rt_GetTaskBoxes(process, 0, boxes, 64);
  for (int32_t i = 0; i < count && i < 64; ++i) {
    char name[kTextSize] = "", value[kTextSize] = "";
    rt_GetBoxName(process, 0, boxes[i], 1, name, kTextSize - 1);
    rt_GetBoxValue(process, 0, boxes[i], 1, value, kTextSize - 1);
    printf("  box %s = %s (type %d)\n", name, value, (int)rt_GetBoxType(process, 0, boxes[i], 1));
  }
}

static void show_conversation(const Host* host) {
  puts("conversation:");
  for (const char* c = host->text; c != NULL && *c != '\0'; ++c) {
    if (*c != '\r') putchar(*c);
  }
}

static int load_program(Host* host, Program* program, int check_only) {
  const char* folders[] = {program->folder};
  int32_t (*init)(const char*, const char* const*, int32_t, const char* const*, int32_t, kpHWND,
                  const kpObjectTypeRecord*, int32_t, const char* const*, int32_t, const char* const*, int32_t) =
      check_only ? sc_InitSyntaxCheck : rt_InitRunTime;
  const int32_t result = init(program->folder, folders, 1, folders, 1, (kpHWND)host->playground, program->types,
                              program->type_count, (const char* const*)program->tasks.items, program->tasks.count,
                              (const char* const*)program->globals.items, program->globals.count);
  if (check_only) return 1;
  if (result != 0) return 0;
  pw_SetPGWindowHandle((kpHWND)host->playground);
  for (int32_t i = 0; i < program->tasks.count; ++i) {
    const char* name = program->tasks.items[i];
    Task task;
    memset(&task, 0, sizeof task);
    if (!read_task(program->folder, name, &task)) {
      printf("no task file for %s\n", name);
      return 0;
    }
    const char* const* texts = (const char* const*)task.texts.items;
    const char* const* markers = (const char* const*)task.markers.items;
    const char* const* boxes = (const char* const*)task.boxes.items;
    if (strcmp(name, "main") == 0) {
      rt_LoadMainTask(task.ids.items, texts, markers, task.breaks.items, task.ids.count, boxes, task.boxes.count);
    } else {
      rt_LoadSubTask(name, task.ids.items, texts, markers, task.breaks.items, task.ids.count,
                     (const char* const*)task.parameters.items, task.modes.items, task.parameters.count, boxes,
                     task.boxes.count, task.key);
    }
    free_task(&task);
  }
  return 1;
}

/* Runs passes until one gives something other than "a pass done". */
static int32_t run(Host* host) {
  int32_t result = 3;
  for (int i = 0; i < kMaxPasses && result == 3; ++i) result = pass(host);
  return result;
}

static int debug(Host* host, Program* program, const char* task, int32_t line) {
  ml_InitTranslator(program->folder);
  if (!load_program(host, program, 0)) return 0;
  printf("program in %s: %d tasks, %d global boxes, %d object types\n", program->folder,
         (int)program->tasks.count, (int)program->globals.count, (int)program->type_count);
  rt_SetBreak(task, line, 1);
  const int32_t stop = run(host);
  if (stop != 1) {
    printf("no breakpoint was reached (%d)\n", (int)stop);
    return 0;
  }
  show_status("breakpoint:", stop);
  show_boxes();
  rt_Pause();
  for (int i = 0; i < 2; ++i) show_status("step:", rt_Step());
  show_boxes();
  printf("resumed: %d\n", (int)run(host));
  show_conversation(host);
  rt_CleanUpRunTime();
  rt_CleanUpPlayground();
  return 1;
}

static int check(Host* host, Program* program, const char* name) {
  Task task;
  memset(&task, 0, sizeof task);
  if (!read_task(program->folder, name, &task)) {
    printf("no task file for %s\n", name);
    return 0;
  }
  /* The checked task is one of the program's tasks while it is being written. */
  add_text(&program->tasks, name);
  load_program(host, program, 1);
  printf("syntax check of %s:\n", name);
  const int32_t bad = sc_CheckSubTask(name, task.ids.items, (const char* const*)task.texts.items,
                                      (const char* const*)task.markers.items, task.ids.count,
                                      (const char* const*)task.parameters.items, task.modes.items,
                                      task.parameters.count, (const char* const*)task.boxes.items,
                                      task.boxes.count, 0);
  printf("  first bad item: %d\n", (int)bad);
  sc_CleanUpSyntaxCheck();
  free_task(&task);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fputs("usage: example_host FOLDER TASK LINE CHECK\n", stderr);
    return 1;
  }
  Program program;
  memset(&program, 0, sizeof program);
  snprintf(program.folder, sizeof program.folder, "%s", argv[1]);
  if (!read_program(&program)) {
    fprintf(stderr, "example_host: no program in %s\n", argv[1]);
    free_program(&program);
    return 1;
  }

  /* The headless window system: the host's window with its two children. */
  Host host = {NULL, NULL, NULL, NULL, 0};
  kpplat_SelectBackend("headless");
  kpplat_InstallMessageBoxRecorder(KPPLAT_ANSWER_OK, 0);
  kpplat_SetMessageBoxAnswer(show_box, NULL);
  host.window = kpplat_CreateWindow(640, 480);
  host.playground = kpplat_CreateChildWindow(host.window, 0, 0, 400, 300, 1);
  host.conversation = kpplat_CreateChildWindow(host.window, 0, 310, 640, 170, 1);

  const int ok = debug(&host, &program, argv[2], (int32_t)atoi(argv[3])) && check(&host, &program, argv[4]);

  kpplat_DestroyWindow(host.window);
  kpplat_RemoveMessageBoxRecorder();
  free(host.text);
  free_program(&program);
  return ok ? 0 : 1;
}
