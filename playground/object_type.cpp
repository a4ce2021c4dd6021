// kpObjectType: the template's fields.
#include "playground/object_type.h"

#include "platform/text.h"

// Holds what new objects of one type start from: the name is lower-cased, and the picture is kept
// as a plain pointer.
kpObjectType::kpObjectType(std::string_view name, int32_t click_task, int32_t ctrl_click_task, int32_t x, int32_t y,
                           kpPicture* picture)
    : name_(platform::ToLower(name)),
      click_task_(click_task),
      ctrl_click_task_(ctrl_click_task),
      x_(x),
      y_(y),
      picture_(picture) {}
