// kpObjectType: a template for playground objects, read from the program's
// objects files: a name, the tasks a click and a ctrl-click start, the place
// where new objects appear and their first picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class kpPicture;

class kpObjectType {
 public:
  // The name is kept lower-cased. The picture belongs to the scene.
  kpObjectType(std::string_view name, int32_t click_task, int32_t ctrl_click_task, int32_t x, int32_t y,
               kpPicture* picture);
  kpObjectType(const kpObjectType&) = delete;
  kpObjectType& operator=(const kpObjectType&) = delete;

  const std::string& GetName() const { return name_; }
  // Task indexes in the run time's task table; -1 for none.
  int32_t GetClickTask() const { return click_task_; }
  int32_t GetCtrlClickTask() const { return ctrl_click_task_; }
  // Where a new object's top-left corner goes, in playground client coordinates.
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  kpPicture* GetPicture() const { return picture_; }

 private:
  std::string name_;
  int32_t click_task_;
  int32_t ctrl_click_task_;
  int32_t x_;
  int32_t y_;
  kpPicture* picture_;
};
