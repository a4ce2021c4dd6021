/*
 * Reads typed operands for running commands, refuses wrong ones and raises run-time errors. The
 * operand getters mostly go through TypedCell, which takes a literal as it stands or follows a Box
 * reference to its cell. Failure goes two ways: a literal of the wrong type shows a message and
 * gives -2, while a box that is missing, empty or of another type throws. Execute bodies must
 * therefore check the return value and let the exception pass on to Run.
 */
#include "engine/command.h"

#include "engine/activation_record.h"
#include "engine/process.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/work_meter.h"
#include "platform/messages.h"
#include "translator/translator.h"

namespace {

// Error strings of the operand messages.
constexpr int32_t kDebuggingCaption = 97;  // "RT Debugging"
constexpr int32_t kExpecting = 111;        // "Error: Expecting"
constexpr int32_t kTypeWord = 112;         // "type"
constexpr int32_t kOrWord = 113;           // "or"

// Error strings that name the types in the operand messages.
constexpr int32_t kStringName = 81;
constexpr int32_t kSoundName = 83;
constexpr int32_t kObjectName = 84;
constexpr int32_t kNumberName = 86;
constexpr int32_t kBooleanName = 89;
constexpr int32_t kGaggleName = 90;
constexpr int32_t kMarkerName = 91;
constexpr int32_t kTaskName = 92;
constexpr int32_t kObjectTypeName = 93;

const std::string& Error(int32_t id) { return kpTranslator::ErrorString(id); }

// The factory of commands made outside a factory.
kpCommandFactory& DetachedFactory() {
  // Built on first use and shared by all commands without a factory, so they also share its
  // show-errors flag.
  static kpCommandFactory factory;
  return factory;
}

}  // namespace

kpCommand::~kpCommand() = default;

int32_t kpCommand::SetParameters(kpTask*, std::string_view, int32_t*) { return 0; }

// The 0 is an item index, so a command that keeps this base version sends the call back to its
// first item.
int32_t kpCommand::Execute(kpActivationRecord*) { return 0; }

kpCommandFactory& kpCommand::GetFactory() const { return factory_ ? *factory_ : DetachedFactory(); }

int32_t kpCommand::ShowRunTimeMessage(platform::WindowHandle owner, std::string_view text, std::string_view caption,
                                      uint32_t style) const {
  // With messages off this 0 is no button choice; RefuseOperand drops the result and fails either
  // way.
  if (GetFactory().GetShowErrors() == 0) return 0;
  return GetFactory().Diagnostics().ShowMessage(owner, text, caption, style);
}

// Joins the sentence from translated parts: the type text "Number" gives "Error: Expecting Number
// type." The -2 is returned whether or not the message was shown.
int32_t kpCommand::RefuseOperand(std::string_view type_text) const {
  std::string text = Error(kExpecting);
  text += ' ';
  text += type_text;
  text += ' ';
  text += Error(kTypeWord);
  text += '.';
  ShowRunTimeMessage(nullptr, text, Error(kDebuggingCaption), platform::kMbOk | platform::kMbIconExclamation);
  return -2;
}

int32_t kpCommand::TypedCell(kpActivationRecord* record, const kpData* operand, int32_t type, bool accepts_box,
                             int32_t type_name_id, const kpData** cell) const {
  // A box is judged by its content, and BoxOfType throws instead of returning when that does not
  // fit. With accepts_box false, a Box operand falls through and is refused like any other wrong
  // type.
  if (accepts_box && operand->GetType() == kpTypeBox) {
    *cell = BoxOfType(record, *operand, type);
    return 0;
  }
  if (operand->GetType() == type) {
    *cell = operand;
    return 0;
  }
  return RefuseOperand(Error(type_name_id));
}

// Slow path of the inline number and marker getters. It knows two type names, so any wanted type
// but kpTypeMarker is reported as a number.
int32_t kpCommand::RefuseOperandOfType(const kpData* operand, const int32_t* result, int32_t wanted_type) const {
  if (!operand || !result) return -2;
  return RefuseOperand(Error(wanted_type == kpTypeMarker ? kMarkerName : kNumberName));
}

int32_t kpCommand::GetNumberParameters(kpActivationRecord* record, const kpData* first, const kpData* second,
                                       int32_t* first_result, int32_t* second_result) const {
  // Stops at a refusal, so two bad literals give one message. If only the second is refused,
  // first_result has already been written.
  if (GetNumberParameter(record, first, first_result) != 0) return -2;
  return GetNumberParameter(record, second, second_result);
}

int32_t kpCommand::ParseTwoNumbers(kpTask* task, std::string_view text, int32_t* cursor, kpData* first,
                                   kpData* second) const {
  int32_t local = 0;
  int32_t* at = kpStartCursor(cursor, local);
  if (GetFactory().ParseNumber(task, text, first, at) != 0) return -2;
  return GetFactory().ParseNumber(task, text, second, at);
}

int32_t kpCommand::GetBooleanParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  if (TypedCell(record, operand, kpTypeBoolean, true, kBooleanName, &cell) != 0) return -2;
  *result = cell->GetNumber();
  return 0;
}

int32_t kpCommand::GetTaskParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  // Passing false keeps boxes out: a Box operand gets the message and -2 here, not an exception.
  if (TypedCell(record, operand, kpTypeTask, false, kTaskName, &cell) != 0) return -2;
  *result = cell->GetIndex();
  return 0;
}

int32_t kpCommand::GetStringParameter(kpActivationRecord* record, const kpData* operand, std::string* result,
                                      int32_t* extra) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  if (TypedCell(record, operand, kpTypeString, true, kStringName, &cell) != 0) return -2;
  // Null means the String has no text entry; it then reads as empty.
  const std::string* text = cell->GetText();
  *result = text ? *text : std::string();
  kpWorkMeter::Add(result->size());
  // The cell is the operand itself just for a literal, so a box never changes `extra`.
  if (extra && cell == operand) *extra = operand->GetNumber();
  return 0;
}

int32_t kpCommand::GetStringCell(kpActivationRecord* record, const kpData* operand, const kpData** result) const {
  if (!operand || !result) return -2;
  return TypedCell(record, operand, kpTypeString, true, kStringName, result);
}

int32_t kpCommand::GetSoundParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  if (TypedCell(record, operand, kpTypeSound, true, kSoundName, &cell) != 0) return -2;
  *result = cell->GetIndex();
  return 0;
}

int32_t kpCommand::GetObjectParameter(kpActivationRecord* record, const kpData* operand,
                                      const kpData** result) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  if (TypedCell(record, operand, kpTypeObject, true, kObjectName, &cell) != 0) return -2;
  *result = cell;
  return 0;
}

int32_t kpCommand::GetObjectOrTypeParameter(kpActivationRecord* record, const kpData* operand,
                                            const kpData** result) const {
  if (!operand || !result) return -2;
  // Written out because the two forms want different types, while TypedCell compares both with
  // one: a box must hold an Object, but a literal must be an ObjectType. A literal Object is
  // refused.
  if (operand->GetType() == kpTypeBox) {
    *result = BoxOfType(record, *operand, kpTypeObject);
    return 0;
  }
  if (operand->GetType() == kpTypeObjectType) {
    *result = operand;
    return 0;
  }
  return RefuseOperand(Error(kObjectName) + " " + Error(kOrWord) + " " + Error(kObjectTypeName));
}

int32_t kpCommand::GetObjectTypeParameter(kpActivationRecord* record, const kpData* operand,
                                          int32_t* result) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  if (TypedCell(record, operand, kpTypeObjectType, false, kObjectTypeName, &cell) != 0) return -2;
  *result = cell->GetIndex();
  return 0;
}

int32_t kpCommand::GetGaggleParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const {
  if (!operand || !result) return -2;
  const kpData* cell = nullptr;
  if (TypedCell(record, operand, kpTypeGaggle, true, kGaggleName, &cell) != 0) return -2;
  *result = cell->GetIndex();
  return 0;
}

void kpCommand::RaiseACType(const kpData* ac, int32_t wanted_type) {
  const int32_t actual = ac ? ac->GetType() : kpTypeEmpty;
  kpRuntimeException error(kpRuntimeException::kWrongACType);
  error.SetTypes(actual, wanted_type);
  throw error;
}

void kpCommand::GetBoxOfType(kpActivationRecord* record, const kpData* box, int32_t wanted_type) {
  // BoxOfType uses both pointers unchecked, so nulls are caught first. The error carries no name,
  // as it takes both to look one up.
  if (!box || !record) throw kpRuntimeException(kpRuntimeException::kBoxNotDefined);
  BoxOfType(record, *box, wanted_type);
}

void kpCommand::RaiseBoxError(kpActivationRecord* record, const kpData& box, const kpData* cell,
                              int32_t wanted_type) {
  // Null comes first because the later tests read the cell. Empty comes before the type error, so
  // an empty box is not reported as holding a wrong type. BoxOfType also sends every box here when
  // the wanted type is kpTypeEmpty: a Number cell then ends as kWrongBoxType.
  if (!cell) {
    kpRuntimeException error(kpRuntimeException::kBoxNotDefined);
    error.SetName(BoxName(record, box));
    throw error;
  }
  if (cell->GetType() == kpTypeEmpty) {
    kpRuntimeException error(kpRuntimeException::kBoxIsEmpty);
    error.SetName(BoxName(record, box));
    throw error;
  }
  kpRuntimeException error(kpRuntimeException::kWrongBoxType);
  error.SetBoxTypes(BoxName(record, box), cell->GetType(), wanted_type);
  throw error;
}

std::string kpCommand::BoxName(kpActivationRecord* record, const kpData& box) {
  return record ? record->GetBoxName(box) : std::string("<unknown>");
}

void kpCommand::StampName(kpRuntimeException& error) const { error.SetCommandName(kpTranslator::CommandName(id_)); }

void kpCommand::EndSlice(kpActivationRecord* record) const {
  if (!HasFlag(kpEndsSlice)) return;
  // Only marks the process's state; the command's own result still decides the next line.
  if (kpProcess* process = record->GetProcess()) process->SetState(kpProcess::kRunningSliceEnds);
}
