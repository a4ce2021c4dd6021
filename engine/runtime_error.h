// kpRuntimeException: the run-time error of a Kelpie program. The operation
// that finds the fault makes one with its code, fills the fields its code
// needs and throws it by value; on its way out of a command whose row says
// so, the command's catalogue name is stamped in (kpCommand::Run); the run-time
// manager catches it by reference and reports it through its diagnostics
// (engine/diagnostics.h).
#pragma once

#include <cstdint>
#include <string>

class kpRuntimeException {
 public:
  // The error codes.
  enum Code : int32_t {
    kNoError = 0,
    kWrongACType = 1,            // expected type, actual type
    kIllegalDivision = 2,
    kWrongBoxType = 3,           // box expected type, box actual type, name (the box)
    kBoxNotDefined = 4,          // name (the box)
    kBoxIsEmpty = 5,             // name (the box)
    kObjectInACDead = 6,
    kObjectInBoxDead = 7,        // name (the box)
    kGaggleKilled = 8,
    kGaggleRegisterEmpty = 9,
    kGaggleItemMissing = 10,     // name (the item number, from 1)
    kGaggleOutOfMemory = 11,
    kGaggleTooLarge = 12,
    kFileNotReadable = 13,       // name (the file)
    kFileNotWritable = 14,       // name (the file)
    kEndOfFile = 15,             // name (the file)
    kLoopCountTooSmall = 16,     // name (the count in decimal)
    kPictureNotFound = 17,       // name (the picture)
    kWakeMainFromMain = 18,
    kSleepMainFromSecondary = 19,
    kProcessTaskWithInOut = 20,  // name (the task)
    kInOutNotABox = 21,          // expected type ("Box"), actual type
    kLowMemory = 22,
    kLowGraphicsMemory = 23,
    kNumberOutOfRange = 24,
  };

  // The command name empty, both type names the capitals of error string 80
  // ("UNKNOWN"), the box type names empty and the name "<unnamed>".
  explicit kpRuntimeException(int32_t code);

  int32_t GetCode() const { return code_; }
  const std::string& GetCommandName() const { return command_name_; }
  const std::string& GetExpectedType() const { return expected_type_; }
  const std::string& GetActualType() const { return actual_type_; }
  const std::string& GetBoxExpectedType() const { return box_expected_type_; }
  const std::string& GetBoxActualType() const { return box_actual_type_; }
  const std::string& GetName() const { return name_; }

  // Expected type := the type name of `expected_type`, actual type := that of `actual_type`.
  void SetTypes(int32_t actual_type, int32_t expected_type);
  // Box expected and actual type names from the codes, and name := the box name.
  void SetBoxTypes(std::string box_name, int32_t actual_type, int32_t expected_type);
  void SetName(std::string text);
  void SetCommandName(std::string text);

  // The name of a kpDataType code in capitals, from the error strings of the
  // current language: -1 and 0 "UNKNOWN", 1 "STRING", ... 13 "GAGGLE"; any
  // other code the fixed text "Error".
  static std::string TypeName(int32_t type);

  // The explanation of the error, built from its code and fields in the
  // current language (CR LF between a title and its explanation).
  std::string DetailedText() const;

 private:
  int32_t code_;
  std::string command_name_;
  std::string expected_type_;
  std::string actual_type_;
  std::string box_expected_type_;
  std::string box_actual_type_;
  std::string name_;
};
