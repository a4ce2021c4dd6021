/*
 * Checks how a command reads its operands and how errors leave it. The typed getters take either a
 * literal cell or a box operand, which names a cell among the local or global boxes. They return 0
 * with a result, return -2 when the operand itself is refused, or throw kpRuntimeException when
 * the box is missing, empty or holds another type. The fixture makes its commands through
 * kpCommandFactory, so a class has to be registered and tied to an opcode before one can be
 * created. Run is then shown to write the command's name into an error that passes through it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/class_registry.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/data.h"
#include "engine/data_type.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "platform/messages.h"
#include "tests/support/fake_value_services.h"

namespace {

// A command that does nothing of its own: the tests call the shared getters on it.
class GetterProbeCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(GetterProbeCommand)
};

// A command whose Execute runs the body a test gives it. It is registered
// twice: as a class whose row stamps its name into run-time errors, and as
// one whose row does not.
class BodyCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(BodyCommand)
  int32_t Execute(kpActivationRecord*) override { return body(); }
  // Has to be set before Execute runs, since calling an empty std::function throws
  // std::bad_function_call. Made fills it right after creation.
  std::function<int32_t()> body;
};
// Two registry keys for the same C++ class. Any difference in behaviour between them therefore
// comes from the registry row, not from BodyCommand.
constexpr const char* kStamping = "StampingBodyCommand";
constexpr const char* kPlain = "PlainBodyCommand";

class CommandOperands : public ::testing::Test {
 protected:
  // Runs once, before the first SetUp, because the factory finds classes by these names. The
  // registry is a shared instance, so the rows outlive each test's fixture.
  static void SetUpTestSuite() {
    kpClassRegistry::Instance().Register<GetterProbeCommand>();
    kpClassRegistry::Instance().Register(kStamping, &kpClassRegistry::Create<BodyCommand>, kpStampsName);
    kpClassRegistry::Instance().Register(kPlain, &kpClassRegistry::Create<BodyCommand>, 0);
  }

  // A body command the factory made for `id` as the class `class_name`.
  std::unique_ptr<kpCommand> Made(int32_t id, const char* class_name, std::function<int32_t()> body) {
    // Ties the opcode to the class before creating from it. The tie stays in factory_, so a later
    // call for the same id with another class name replaces it for the rest of the test.
    factory_.SetCommandClass(id, class_name);
    std::unique_ptr<kpCommand> made = factory_.CreateByOpcode(id);
    EXPECT_NE(made, nullptr) << id;
    // The cast is unchecked, so class_name must be kStamping or kPlain. A null command skips it
    // and is returned as it is, because the failed EXPECT above does not stop the test.
    if (made != nullptr) static_cast<BodyCommand&>(*made).body = std::move(body);
    return made;
  }

  void SetUp() override {
    // The opcode is just a way to get a command out of the factory. The getters under test belong
    // to kpCommand and are called directly, so loading a number never comes into play.
    factory_.SetCommandClass(kpCmdLoadNumber, "GetterProbeCommand");
    command_ = factory_.CreateByOpcode(kpCmdLoadNumber);
    ASSERT_NE(command_, nullptr);
    record_ = services_.NewCall(4);
    // Local boxes: 0 Count (Number 9), 1 Name (String "Kim"), 2 Empty, 3 Flag (Boolean 1).
    auto& locals = *services_.LocalBoxes(record_);
    // A box's index is its place in the order of these Add calls, and the tests refer to boxes by
    // that index. Adding one in the middle would shift the operands that follow. Number, Boolean,
    // Marker and Object values sit in the third kpData argument; String, ObjectType and Gaggle
    // values sit in the second.
    locals.Add("Count", new kpData(kpTypeNumber, 0, 9, 1));
    locals.Add("Name", new kpData(kpTypeString, kpStringTable::Intern("Kim"), 0, 1));
    // A default-built cell counts as empty, so reading this box raises kBoxIsEmpty instead of
    // giving 0.
    locals.Add("Empty", new kpData());
    locals.Add("Flag", new kpData(kpTypeBoolean, 0, 1, 1));
    // Global boxes: 0 Hero (Object 77), 1 Where (Marker 3), 2 Kind (ObjectType 1), 3 Bag (Gaggle 5).
    services_.Globals().Add("Hero", new kpData(kpTypeObject, 0, 77, 1));
    services_.Globals().Add("Where", new kpData(kpTypeMarker, 0, 3, 1));
    services_.Globals().Add("Kind", new kpData(kpTypeObjectType, 1, 0, 1));
    services_.Globals().Add("Bag", new kpData(kpTypeGaggle, 5, 0, 1));
  }

  // Hands over the texts recorded since the last call and clears them, so each check sees the
  // messages of its own step. Skipping a call would let old messages leak into the next
  // comparison.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    boxes_.Clear();
    return texts;
  }

  kptest::FakeValueServices services_;
  kpCommandFactory factory_;
  // Declared after factory_, so it is destroyed before the factory that made it.
  std::unique_ptr<kpCommand> command_;
  kpActivationRecord* record_ = nullptr;
  platform::MessageBoxRecorder boxes_;
};

// The last argument chooses the set of boxes: 1 for the call's local boxes, 0 for the global ones.
// The index is not checked here, which lets tests build operands for boxes that do not exist.
kpData LocalBox(int32_t index) { return kpData(kpTypeBox, index, 0, 1); }
kpData GlobalBox(int32_t index) { return kpData(kpTypeBox, index, 0, 0); }

TEST_F(CommandOperands, IntegerGettersTable) {
  using Getter = int32_t (kpCommand::*)(kpActivationRecord*, const kpData*, int32_t*) const;
  // These getters share one signature, so a single table can drive them through member pointers.
  // The object and string getters have other result types and get tests of their own.
  const std::map<std::string, Getter> getters = {
      {"number", &kpCommand::GetNumberParameter},   {"boolean", &kpCommand::GetBooleanParameter},
      {"marker", &kpCommand::GetMarkerParameter},   {"task", &kpCommand::GetTaskParameter},
      {"sound", &kpCommand::GetSoundParameter},     {"object type", &kpCommand::GetObjectTypeParameter},
      {"gaggle", &kpCommand::GetGaggleParameter},
  };
  // No getter converts: a Boolean 1 is refused as a Number. Number, Boolean and Gaggle look
  // through a box, so LocalBox(0) gives 9 and GlobalBox(3) gives 5. Marker and ObjectType refuse
  // the box operand itself, with a message and -2, even when the box holds the right type.
  const struct {
    const char* getter;
    kpData operand;
    int32_t result;
    int32_t value;  // the result when 0 is returned; else the untouched -99
    const char* message;
  } cases[] = {
      {"number", kpData(kpTypeNumber, 0, -12, 1), 0, -12, nullptr},
      {"number", LocalBox(0), 0, 9, nullptr},
      {"number", kpData(kpTypeBoolean, 0, 1, 1), -2, -99, "Error: Expecting Number type."},
      {"number", kpData(kpTypeString, 0, 0, 1), -2, -99, "Error: Expecting Number type."},
      {"boolean", kpData(kpTypeBoolean, 0, 1, 1), 0, 1, nullptr},
      {"boolean", LocalBox(3), 0, 1, nullptr},
      {"boolean", kpData(kpTypeNumber, 0, 1, 1), -2, -99, "Error: Expecting Boolean type."},
      {"marker", kpData(kpTypeMarker, 0, 6, 1), 0, 6, nullptr},
      {"marker", GlobalBox(1), -2, -99, "Error: Expecting Marker type."},  // a box holding a Marker is refused
      {"task", kpData(kpTypeTask, 2, 0, 1), 0, 2, nullptr},
      {"task", kpData(kpTypeEmpty, 0, 0, 0), -2, -99, "Error: Expecting Task type."},
      {"sound", kpData(kpTypeSound, 4, 0, 1), 0, 4, nullptr},
      {"sound", kpData(kpTypeObject, 0, 4, 1), -2, -99, "Error: Expecting Sound type."},
      {"object type", kpData(kpTypeObjectType, 1, 0, 1), 0, 1, nullptr},
      {"object type", GlobalBox(2), -2, -99, "Error: Expecting ObjectType type."},
      {"gaggle", kpData(kpTypeGaggle, 5, 0, 1), 0, 5, nullptr},
      {"gaggle", GlobalBox(3), 0, 5, nullptr},
      {"gaggle", kpData(kpTypeNumber, 0, 5, 1), -2, -99, "Error: Expecting Gaggle type."},
  };
  for (const auto& c : cases) {
    // A value no case expects as a real result, so a getter that writes its result place before
    // refusing is caught.
    int32_t value = -99;
    const Getter getter = getters.at(c.getter);
    EXPECT_EQ(((*command_).*getter)(record_, &c.operand, &value), c.result) << c.getter;
    EXPECT_EQ(value, c.value) << c.getter;
    const std::vector<std::string> messages = TakeMessages();
    if (c.message) {
      EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.getter;
    } else {
      EXPECT_TRUE(messages.empty()) << c.getter;
    }
    // A missing operand or result place: -2 at once, silently.
    EXPECT_EQ(((*command_).*getter)(record_, nullptr, &value), -2);
    EXPECT_EQ(((*command_).*getter)(record_, &c.operand, nullptr), -2);
    // A wrong type is announced, a null pointer is not. Even an operand that would otherwise be
    // refused with a message stays silent when the result place is missing.
    EXPECT_TRUE(TakeMessages().empty());
  }
}

TEST_F(CommandOperands, RefusalMessageFormAndFlag) {
  const kpData boolean(kpTypeBoolean, 0, 0, 1);
  int32_t value = 0;
  EXPECT_EQ(command_->GetNumberParameter(record_, &boolean, &value), -2);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].caption, "RT Debugging");
  EXPECT_EQ(boxes_.Calls()[0].owner, nullptr);
  EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk | platform::kMbIconExclamation);
  TakeMessages();

  // command_ was made in SetUp, before this change, so the flag is looked up when a message is
  // about to be shown and not fixed at creation. Hiding messages does not alter the getter's -2,
  // while ShowRunTimeMessage returns 0 in place of a button.
  factory_.SetShowErrors(0);
  EXPECT_EQ(command_->GetNumberParameter(record_, &boolean, &value), -2);
  EXPECT_EQ(command_->ShowRunTimeMessage(nullptr, "hidden", "caption", platform::kMbOk), 0);
  EXPECT_TRUE(TakeMessages().empty());

  factory_.SetShowErrors(1);
  boxes_.SetAnswer(platform::kIdNo);
  EXPECT_EQ(command_->ShowRunTimeMessage(nullptr, "shown", "caption", platform::kMbYesNo), platform::kIdNo);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"shown"});

  // A command made outside a factory shows its messages.
  GetterProbeCommand detached;
  // The recorder still answers kIdNo from the step above: TakeMessages clears the recorded calls
  // but not the answer.
  EXPECT_EQ(detached.ShowRunTimeMessage(nullptr, "detached", "caption", platform::kMbOk), platform::kIdNo);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"detached"});
}

// Here the operand is a valid box, but what it leads to cannot be used, so the getter throws
// instead of returning -2. An index past the end (9 of four boxes) and a negative one are both
// reported as not defined, under the name "<unknown>".
TEST_F(CommandOperands, BoxOperandsThatDoNotHoldTheTypeThrow) {
  const struct {
    kpData operand;
    int32_t code;
    const char* name;
    const char* box_actual;
  } cases[] = {
      {LocalBox(1), kpRuntimeException::kWrongBoxType, "Name", "STRING"},
      {GlobalBox(0), kpRuntimeException::kWrongBoxType, "Hero", "OBJECT"},
      {LocalBox(2), kpRuntimeException::kBoxIsEmpty, "Empty", ""},
      {LocalBox(9), kpRuntimeException::kBoxNotDefined, "<unknown>", ""},
      {GlobalBox(-1), kpRuntimeException::kBoxNotDefined, "<unknown>", ""},
  };
  for (const auto& c : cases) {
    int32_t value = -99;
    try {
      command_->GetNumberParameter(record_, &c.operand, &value);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const kpRuntimeException& error) {
      EXPECT_EQ(error.GetCode(), c.code) << c.name;
      EXPECT_EQ(error.GetName(), c.name);
      EXPECT_EQ(error.GetBoxActualType(), c.box_actual) << c.name;
      // The pair of type names is filled in for a wrong type alone; an empty or undefined box
      // leaves both blank.
      EXPECT_EQ(error.GetBoxExpectedType(), c.code == kpRuntimeException::kWrongBoxType ? "NUMBER" : "");
      // The getter is called directly and not from inside Run, so nothing has stamped a command
      // name.
      EXPECT_EQ(error.GetCommandName(), "");
    }
    EXPECT_EQ(value, -99);
  }
  // The exception replaces the message box; the two are not used together.
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(CommandOperands, CellGetters) {
  const kpData object(kpTypeObject, 0, 77, 1);
  const kpData type(kpTypeObjectType, 1, 0, 1);
  const kpData hero = GlobalBox(0);
  const kpData kind = GlobalBox(2);
  // The result is a pointer into existing storage, not a copy. It stays good just as long as the
  // operand or the box it points at, and it sees later changes to that cell.
  const kpData* cell = nullptr;

  // A literal gives back the operand cell itself, a box the box's own cell.
  EXPECT_EQ(command_->GetObjectParameter(record_, &object, &cell), 0);
  EXPECT_EQ(cell, &object);
  EXPECT_EQ(command_->GetObjectParameter(record_, &hero, &cell), 0);
  EXPECT_EQ(cell, services_.Globals().GetValue(0));
  EXPECT_EQ(cell->GetNumber(), 77);
  EXPECT_EQ(command_->GetObjectOrTypeParameter(record_, &type, &cell), 0);
  EXPECT_EQ(cell, &type);
  EXPECT_EQ(command_->GetObjectOrTypeParameter(record_, &hero, &cell), 0);
  EXPECT_EQ(cell, services_.Globals().GetValue(0));
  EXPECT_TRUE(TakeMessages().empty());

  cell = nullptr;
  EXPECT_EQ(command_->GetObjectParameter(record_, &type, &cell), -2);
  EXPECT_EQ(command_->GetObjectOrTypeParameter(record_, &object, &cell), -2);
  // Refusals leave the result pointer untouched, so it is still null after both calls.
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error: Expecting Object type.",
                                                      "Error: Expecting Object or ObjectType type."}));
  // A box must hold an Object, never an ObjectType.
  try {
    // The literal ObjectType passed above, but through a box the same getter asks for an Object
    // alone. That is why the expected type reads "OBJECT" and not both names.
    command_->GetObjectOrTypeParameter(record_, &kind, &cell);
    ADD_FAILURE() << "no error";
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCode(), kpRuntimeException::kWrongBoxType);
    EXPECT_EQ(error.GetBoxExpectedType(), "OBJECT");
    EXPECT_EQ(error.GetBoxActualType(), "OBJECTTYPE");
    EXPECT_EQ(error.GetName(), "Kind");
  }
}

TEST_F(CommandOperands, StringGetterAndItsExtraResult) {
  // A String cell carries its string table index second and a further number third. The getter
  // returns that number, here 3, through its optional last argument.
  const kpData picture(kpTypeString, kpStringTable::Intern("car"), 3, 1);
  const kpData name_box = LocalBox(1);
  const kpData dangling(kpTypeString, -5, 0, 1);
  std::string text = "stale";
  int32_t extra = -99;

  EXPECT_EQ(command_->GetStringParameter(record_, &picture, &text, &extra), 0);
  EXPECT_EQ(text, "car");
  EXPECT_EQ(extra, 3);
  extra = -99;
  EXPECT_EQ(command_->GetStringParameter(record_, &name_box, &text, &extra), 0);
  EXPECT_EQ(text, "Kim");
  EXPECT_EQ(extra, -99);  // a box leaves the second result alone
  // An index that names no string is not an error: the call succeeds and replaces the old text
  // with an empty one.
  EXPECT_EQ(command_->GetStringParameter(record_, &dangling, &text), 0);
  EXPECT_EQ(text, "");
  const kpData number(kpTypeNumber, 0, 1, 1);
  EXPECT_EQ(command_->GetStringParameter(record_, &number, &text, &extra), -2);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Error: Expecting String type."});
}

TEST_F(CommandOperands, CheckACType) {
  const kpData number(kpTypeNumber, 0, 1, 1);
  EXPECT_NO_THROW(kpCommand::CheckACType(&number, kpTypeNumber));
  const struct {
    const kpData* ac;
    int32_t wanted;
    const char* actual;
    const char* expected;
  } cases[] = {
      {&number, kpTypeString, "NUMBER", "STRING"},
      {&number, kpTypeObject, "NUMBER", "OBJECT"},
      {nullptr, kpTypeBoolean, "UNKNOWN", "BOOLEAN"},
  };
  for (const auto& c : cases) {
    try {
      kpCommand::CheckACType(c.ac, c.wanted);
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const kpRuntimeException& error) {
      EXPECT_EQ(error.GetCode(), kpRuntimeException::kWrongACType);
      EXPECT_EQ(error.GetActualType(), c.actual);
      EXPECT_EQ(error.GetExpectedType(), c.expected);
    }
  }
}

TEST_F(CommandOperands, RunNamesTheCommandAndThrowsTheSameErrorOn) {
  // Without an error, Run hands back what Execute returned.
  EXPECT_EQ(Made(kpCmdAddNumber, kStamping, [] { return 8; })->Run(record_), 8);
  const struct {
    int32_t command;
    const char* name;
  } cases[] = {{kpCmdDivideNumber, "DIVIDE NUMBER"}, {kpCmdSetLoop, "SET LOOP"}, {kpCmdGetTopConversation,
                                                                                   "GET-TOP CONVERSATION"}};
  // The error already carries a command name, so the tests can tell overwriting from filling a
  // blank. The return type must be spelled out because the body never returns, and
  // std::function<int32_t()> needs one that converts to int32_t.
  const auto loop_error = []() -> int32_t {
    kpRuntimeException error(kpRuntimeException::kLoopCountTooSmall);
    error.SetName("0");
    error.SetCommandName("earlier");
    throw error;
  };
  for (const auto& c : cases) {
    try {
      Made(c.command, kStamping, loop_error)->Run(record_);
      ADD_FAILURE() << "no error";
    } catch (const kpRuntimeException& error) {
      EXPECT_EQ(error.GetCommandName(), c.name);
      EXPECT_EQ(error.GetCode(), kpRuntimeException::kLoopCountTooSmall);
      EXPECT_EQ(error.GetName(), "0");
      // The name set on the error, "0", ends up inside the sentence as the refused loop count.
      EXPECT_EQ(error.DetailedText(),
                "NUMBER OUT OF RANGE!\r\nYou tried to set the loop register to 0, which is less than one.");
    }
  }
  // Other exceptions are not run-time errors and pass untouched.
  EXPECT_THROW(Made(kpCmdAddNumber, kStamping, []() -> int32_t { throw std::runtime_error("x"); })->Run(record_),
               std::runtime_error);
  // An error raised through a typed getter is stamped the same way.
  const kpData empty_box = LocalBox(2);
  try {
    // The getter runs on command_, yet the name comes from the command whose Run is on the stack.
    // Nested calls are thus reported under the outer command.
    Made(kpCmdAddNumber, kStamping, [&] {
      int32_t value = 0;
      return command_->GetNumberParameter(record_, &empty_box, &value);
    })->Run(record_);
    ADD_FAILURE() << "no error";
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCode(), kpRuntimeException::kBoxIsEmpty);
    EXPECT_EQ(error.GetCommandName(), "ADD NUMBER");
  }
  // A class whose row does not stamp passes the error on as it was.
  try {
    // Same opcode and same body as the first table row, which came out as "DIVIDE NUMBER". Only
    // the registry row differs, and "earlier" survives.
    Made(kpCmdDivideNumber, kPlain, loop_error)->Run(record_);
    ADD_FAILURE() << "no error";
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCommandName(), "earlier");
  }
}

}  // namespace
