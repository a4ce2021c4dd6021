/*
 * Holds what is known about a runtime error and turns it into the text shown to the user. The code
 * is fixed at construction; the setters then add type names, a box or other name, and a command
 * name, and DetailedText picks the message for the code and fills these in. Types are turned into
 * words when they are set, so the text keeps the translator's wording of that moment for them,
 * while the rest is looked up when the text is built. Setters must therefore run before
 * DetailedText; a detail that wasn't set shows its default or nothing.
 */
#include "engine/runtime_error.h"

#include <cstdint>
#include <utility>

#include "engine/command_ids.h"
#include "engine/data_type.h"
#include "platform/text.h"
#include "translator/translator.h"

namespace {

const std::string& Error(int32_t id) { return kpTranslator::ErrorString(id); }

const std::string kCrLf = "\r\n";

// The error string that names each type code, 0 for codes without a name.
int32_t TypeNameString(int32_t type) {
  switch (type) {
    // The constructor passes -1 for a type not yet known, so it reads the same as the empty type.
    case -1:
    case kpTypeEmpty: return 80;
    case kpTypeString: return 81;
    case kpTypePicture: return 82;
    case kpTypeSound: return 83;
    // DetailedText also uses string 85 as the opening word of the kWrongBoxType message, so a
    // change to that string shows in both places.
    case kpTypeBox: return 85;
    case kpTypeNumber: return 86;
    case kpTypeNumberPair: return 87;
    case kpTypeBoolOp: return 88;
    case kpTypeBoolean: return 89;
    case kpTypeMarker: return 91;
    case kpTypeTask: return 92;
    case kpTypeObject: return 84;
    case kpTypeObjectType: return 93;
    case kpTypeGaggle: return 90;
    default: return 0;
  }
}

}  // namespace

// Gives the AC types and the name readable defaults, so a message built without the setters still
// has words in those places. The box types and the command name start out empty.
kpRuntimeException::kpRuntimeException(int32_t code)
    : code_(code),
      expected_type_(TypeName(-1)),
      actual_type_(TypeName(-1)),
      name_("<unnamed>") {}

// Takes the actual type first and the expected type second; swapping them would compile and turn
// the message round.
void kpRuntimeException::SetTypes(int32_t actual_type, int32_t expected_type) {
  expected_type_ = TypeName(expected_type);
  actual_type_ = TypeName(actual_type);
}

// Keeps its types apart from those of SetTypes, so one error can carry both pairs. The box name
// goes into the same field that SetName fills, so the later call wins.
void kpRuntimeException::SetBoxTypes(std::string box_name, int32_t actual_type, int32_t expected_type) {
  box_expected_type_ = TypeName(expected_type);
  box_actual_type_ = TypeName(actual_type);
  name_ = std::move(box_name);
}

void kpRuntimeException::SetName(std::string text) { name_ = std::move(text); }

void kpRuntimeException::SetCommandName(std::string text) { command_name_ = std::move(text); }

// Works for any code: one without a name gives "Error" as written, not in capitals.
std::string kpRuntimeException::TypeName(int32_t type) {
  const int32_t id = TypeNameString(type);
  if (id == 0) return "Error";
  // A copy in capitals: the translator's text stays as it is.
  return platform::ToUpper(Error(id));
}

// Builds the message afresh on each call and changes nothing. Many messages are a heading, a line
// break and a sentence pieced together from numbered strings around the stored details.
std::string kpRuntimeException::DetailedText() const {
  const std::string& name = name_;
  switch (code_) {
    case kNoError:
      return "Oops, no error.  Strange...";
    case kWrongACType:
      return Error(10) + kCrLf + Error(11) + " " + command_name_ + Error(12) + " " + expected_type_ + Error(13) +
             " " + actual_type_ + ".";
    case kIllegalDivision:
      return Error(15) + kCrLf + Error(16);
    case kWrongBoxType:
      return Error(23) + kCrLf + Error(85) + " \"" + name + Error(25) + " " + box_expected_type_ + Error(26) + " " +
             command_name_ + " " + Error(27) + " " + box_expected_type_ + ".";
    case kBoxNotDefined:
      // The name is joined to its neighbours without spaces, so any space or quote mark around it
      // has to be part of the translated strings. Other cases add theirs in code; check both when
      // changing a string.
      return Error(29) + kCrLf + Error(30) + name + Error(31);
    case kBoxIsEmpty:
      return Error(33) + kCrLf + Error(34) + name + Error(35) + " " + name + Error(36);
    // The two dead-object messages share heading 18 and ending 21. They differ in the middle,
    // where the box version also names the box.
    case kObjectInACDead:
      return Error(18) + kCrLf + Error(19) + " " + Error(21);
    case kObjectInBoxDead:
      return Error(18) + kCrLf + Error(20) + " \"" + name + "\" " + Error(21);
    case kGaggleKilled:
      return Error(37) + kCrLf + Error(38);
    case kGaggleRegisterEmpty:
      return Error(40) + kCrLf + Error(41);
    case kGaggleItemMissing:
      return Error(43) + kCrLf + Error(44) + name + " " + Error(45);
    case kGaggleOutOfMemory:
      // Fixed texts in every language.
      return "OUT OF MEMORY!" + kCrLf +
             "You ran out of memory allocating a gaggle.  Try using fewer, smaller gaggles.";
    case kGaggleTooLarge:
      return "GAGGLE TOO LARGE!" + kCrLf +
             "You tried to allocate a gaggle that was too large.  Try using multiple smaller gaggles.";
    case kFileNotReadable:
      return Error(47) + kCrLf + Error(48) + name + Error(49);
    case kFileNotWritable:
      return Error(51) + kCrLf + Error(52) + name + Error(53);
    case kEndOfFile:
      return Error(55) + kCrLf + Error(56) + name + Error(57);
    case kLoopCountTooSmall:
      return Error(59) + kCrLf + Error(60) + " " + name + Error(61);
    case kPictureNotFound:
      return Error(63) + kCrLf + Error(64) + name + Error(65);
    case kWakeMainFromMain:
      // The command's name comes from the translator, so the message uses the same word as the
      // translator's command list. This text is a single line with no heading.
      return kpTranslator::CommandName(kpCmdWakeMain) + " " + Error(114);
    case kSleepMainFromSecondary:
      return kpTranslator::CommandName(kpCmdSleepMain) + " " + Error(109);
    case kProcessTaskWithInOut:
      return Error(117) + " " + name + " " + Error(118) + " " + kpTranslator::CommandName(kpCmdExecuteProcessTask) +
             kCrLf + Error(119);
    case kInOutNotABox:
      // Uses the actual type from SetTypes; without that call it would show the name of the empty
      // type.
      return Error(95) + " " + Error(120) + " " + actual_type_;
    case kLowMemory:
      return Error(125);
    case kLowGraphicsMemory:
      return Error(126);
    // The limits are those of a 32-bit integer, so the text reads between -2147483648 and
    // 2147483647.
    case kNumberOutOfRange:
      return "The value in the AC is not in the range of the NUMBER data type.  A NUMBER must be between " +
             platform::FormatDecimal(INT32_MIN) + " and " + platform::FormatDecimal(INT32_MAX);
    // A code without a case of its own still gives a text, so callers never receive an empty
    // message for it.
    default:
      return "Error in kpRuntimeException.";
  }
}
