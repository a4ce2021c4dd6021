/*
 * Checks how a command id and a line's text become a command object: a fixed table gives the id a
 * class name, the registry finds that class's creator, and the factory joins the two and has the
 * new command parse its text. A probe command, mapped to an id where a test needs it, records what
 * it was handed. Parsing works against the task, box and marker that the fixture puts in its
 * context. A refused text gives the result -2 and, unless the factory's flag is off, a message in
 * that context, so the tests look at both.
 */
#include "engine/command_factory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/class_registry.h"
#include "engine/command.h"
#include "engine/command_families.h"
#include "engine/command_ids.h"
#include "engine/data.h"
#include "engine/data_type.h"
#include "engine/hash_table.h"
#include "tests/support/parse_context.h"

namespace {

// A command of the tests: parses one number operand and records how it was called.
class ParserProbeCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(ParserProbeCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override {
    // Copied, because the view need not outlive the call while the tests read the text afterwards.
    received_text = std::string(text);
    received_cursor = cursor;
    return GetFactory().ParseNumber(task, text, &operand, cursor);
  }
  std::string received_text;
  int32_t not_called = 0;
  // Starts at the object's own not_called, so that a null cursor passed to SetParameters can be
  // told from no call at all.
  int32_t* received_cursor = &not_called;
  kpData operand;
};

// Family bases with their shared operand made visible.
template <class Family>
class Exposed : public Family {
 public:
  // The base depends on the template parameter, so a bare `operand` would not be looked up in it;
  // `this->` puts the lookup off until the family is known.
  const kpData& Operand() const { return this->operand; }
};
// Needs a class of its own because the branch family keeps its operand under the name marker,
// which Exposed does not reach.
class ExposedBranch : public kpBRANCHCommand {
 public:
  const kpData& Marker() const { return marker; }
};

class CommandFactory : public ::testing::Test {
 protected:
  // Runs once, before the first fixture and its context exist. The registry is shared by the whole
  // process and refuses a second registration of a name, so the result is ignored: a repeated run
  // in the same process finds the class already there.
  static void SetUpTestSuite() { kpClassRegistry::Instance().Register<ParserProbeCommand>(); }
  void SetUp() override {
    context_.SetTaskBoxes({"Score"});
    context_.AddMarker("@Loop", 2);
  }
  kpCommandFactory& F() { return context_.Factory(); }
  kpTask* T() { return context_.Task(); }

  kptest::ParseContext context_;
};

TEST(CommandIds, TableOfClassNames) {
  const struct {
    int32_t id;
    const char* name;
  } cases[] = {
      {1, "kpADDNUMBERCommand"},       {10, "kpEXECUTESUBTASKCommand"},   {16, "kpBACKGROUNDCommand"},
      {21, "kpJUMPNECommand"},         {42, "kpPLAYWAITSOUNDCommand"},    {66, "kpEXECUTEOBJECTTASKCommand"},
      {83, "kpCVRESIZECommand"},       {87, "kpBRINGOBJECTFRONTCommand"}, {93, "kpGETITEMOBJECTGAGGLECommand"},
      {97, "kpIMPRINTOBJECTCommand"},  {98, "kpCVBOTTOMCommand"},         {101, "kpCVWIDTHCommand"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(kpCommandClassNameForId(c.id), nullptr) << c.id;
    EXPECT_STREQ(kpCommandClassNameForId(c.id), c.name) << c.id;
  }
  // Both sides of the table and the holes inside it give null, not an empty name.
  for (int32_t id : {-1, 0, 84, 85, 86, 91, 94, 95, 96, 102, 1000}) {
    EXPECT_EQ(kpCommandClassNameForId(id), nullptr) << id;
  }
  int32_t assigned = 0;
  // Counts the whole range to catch a hole or an extra id that the samples above miss: 101 ids
  // less the seven holes 84, 85, 86, 91, 94, 95 and 96 make 94.
  for (int32_t id = 1; id <= kpHighestCommandId; ++id) assigned += kpCommandClassNameForId(id) != nullptr;
  EXPECT_EQ(assigned, 94);
}

TEST(ClassRegistry, RegistersByNameOnce) {
  // A registry of its own, since the shared one may already hold the probe and would then refuse
  // the first registration too.
  kpClassRegistry registry;
  EXPECT_TRUE(registry.Register<ParserProbeCommand>());
  EXPECT_FALSE(registry.Register<ParserProbeCommand>());
  EXPECT_FALSE(registry.Register("", &kpClassRegistry::Create<ParserProbeCommand>));
  EXPECT_FALSE(registry.Register("NoCreator", nullptr));
  EXPECT_EQ(registry.Find("parserprobecommand"), nullptr);  // names are exact
  const kpCommandClass* found = registry.Find("ParserProbeCommand");
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->create()->GetClassName(), "ParserProbeCommand");
}

TEST(ClassRegistry, SystemRegistryHoldsTheBaseAndTheFamilyBases) {
  for (const char* name : {"kpCommand", "kpBoolCommand", "kpCOMPARECommand", "kpNUMBERCommand", "kpSTRINGCommand",
                           "kpBRANCHCommand", "kpFILECommand", "kpGaggleCommand", "kpObjectCommand",
                           "kpPLAYGROUNDCommand", "kpSOUNDCommand", "kpCONVERSATIONCommand"}) {
    const kpCommandClass* found = kpClassRegistry::Instance().Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_STREQ(found->create()->GetClassName(), name);
  }
}

TEST_F(CommandFactory, IdTableFollowsTheRegistry) {
  // Runs past both ends of the table. The expected result is worked out from the table and the
  // registry together, so an id whose class is named but not registered must look unassigned to
  // the factory.
  for (int32_t id = -3; id <= 105; ++id) {
    const char* table_name = kpCommandClassNameForId(id);
    const bool registered = table_name && kpClassRegistry::Instance().Find(table_name) != nullptr;
    const char* factory_name = F().GetCommandClassName(id);
    if (registered) {
      ASSERT_NE(factory_name, nullptr) << id;
      EXPECT_STREQ(factory_name, table_name) << id;
      EXPECT_NE(F().CreateByOpcode(id), nullptr) << id;
    } else {
      EXPECT_EQ(factory_name, nullptr) << id;
      EXPECT_EQ(F().CreateByOpcode(id), nullptr) << id;
    }
  }
}

TEST_F(CommandFactory, SetCommandClassMapsAnIdToAnotherClass) {
  // Null is turned into an empty string, the form in which SetCommandClass reports an id that had
  // no class. The name is copied before the mapping changes.
  const std::string before = F().GetCommandClassName(30) ? F().GetCommandClassName(30) : "";
  EXPECT_EQ(F().SetCommandClass(30, "ParserProbeCommand"), before);
  EXPECT_STREQ(F().GetCommandClassName(30), "ParserProbeCommand");
  std::unique_ptr<kpCommand> made = F().CreateByOpcode(30);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetClassName(), "ParserProbeCommand");
  EXPECT_EQ(&made->GetFactory(), &F());

  // An unknown class name leaves the id unassigned; ids outside the table change nothing.
  EXPECT_EQ(F().SetCommandClass(30, "NoSuchClass"), "ParserProbeCommand");
  EXPECT_EQ(F().GetCommandClassName(30), nullptr);
  EXPECT_EQ(F().SetCommandClass(0, "ParserProbeCommand"), "");
  EXPECT_EQ(F().GetCommandClassName(0), nullptr);
  EXPECT_EQ(F().SetCommandClass(102, "ParserProbeCommand"), "");
  EXPECT_EQ(F().CreateByOpcode(102), nullptr);
}

TEST_F(CommandFactory, CreateCommandResults) {
  F().SetCommandClass(30, "ParserProbeCommand");
  // An empty class name leaves 84 without a class, like an unknown one.
  F().SetCommandClass(84, "");
  // Id -1 succeeds without making a command, unlike -7, which is refused as unknown. A known id
  // with bad text still hands back its command, but not runnable and with line -1 in place of the
  // 5 passed in.
  const struct {
    int32_t id;
    const char* text;
    int32_t result;
    bool made;
    bool runnable;
    int32_t line;
    std::vector<std::string> messages;
  } cases[] = {
      {-1, "", 0, false, false, 0, {}},
      {30, "12", 0, true, true, 5, {}},
      {30, "Score", 0, true, true, 5, {}},
      {30, "Nobody", -2, true, false, -1, {"Box Used Without Being Defined."}},
      {84, "1", -2, false, false, 0, {"Command Parsed that does not exist."}},
      {0, "", -2, false, false, 0, {"Command Parsed that does not exist."}},
      {102, "", -2, false, false, 0, {"Command Parsed that does not exist."}},
      {-7, "", -2, false, false, 0, {"Command Parsed that does not exist."}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<kpCommand> command = std::make_unique<kpCommand>();  // replaced or reset
    EXPECT_EQ(F().CreateCommand(T(), c.id, c.text, command, 5), c.result) << c.id << " " << c.text;
    EXPECT_EQ(command != nullptr, c.made) << c.id << " " << c.text;
    if (command) {
      // The cast also proves the replacement: the plain kpCommand put in beforehand would fail it.
      auto* probe = dynamic_cast<ParserProbeCommand*>(command.get());
      ASSERT_NE(probe, nullptr);
      EXPECT_EQ(probe->IsRunnable(), c.runnable) << c.text;
      EXPECT_EQ(probe->GetLineIndex(), c.line) << c.text;
      EXPECT_EQ(probe->received_text, c.text);
      EXPECT_EQ(probe->received_cursor, nullptr);
    }
    EXPECT_EQ(context_.TakeMessages(), c.messages) << c.id << " " << c.text;
  }
}

TEST_F(CommandFactory, CreateCommandIsSilentWithTheFlagOff) {
  F().SetCommandClass(30, "ParserProbeCommand");
  // Silences the messages alone; the results and the unrunnable command stay as they are with the
  // flag on.
  F().SetShowErrors(0);
  std::unique_ptr<kpCommand> command;
  EXPECT_EQ(F().CreateCommand(T(), 84, "", command, 0), -2);
  EXPECT_EQ(command, nullptr);
  EXPECT_EQ(F().CreateCommand(T(), 30, "Nobody", command, 0), -2);
  ASSERT_NE(command, nullptr);
  EXPECT_FALSE(command->IsRunnable());
  EXPECT_TRUE(context_.TakeMessages().empty());
}

TEST_F(CommandFactory, DefineMarkerRefusesADuplicate) {
  EXPECT_EQ(F().DefineMarker(T(), "@Start", 0), 0);
  EXPECT_EQ(F().DefineMarker(T(), "@start", 3), 0);  // another name: markers are case-sensitive
  // The trailing blank counts as part of the name, so this is a third marker beside @Start and
  // @start.
  EXPECT_EQ(F().DefineMarker(T(), "@Start ", 4), 0);
  EXPECT_TRUE(context_.TakeMessages().empty());

  EXPECT_EQ(F().DefineMarker(T(), "@Start", 9), -2);
  EXPECT_EQ(context_.TakeMessages(), std::vector<std::string>{"Marker parsed that already exists."});
  F().SetShowErrors(0);
  EXPECT_EQ(F().DefineMarker(T(), "@start", 9), -2);
  EXPECT_TRUE(context_.TakeMessages().empty());

  // The first definitions stay.
  kpData cell;
  ASSERT_EQ(F().ParseMarker(T(), "@Start", &cell), 0);
  EXPECT_EQ(cell.GetNumber(), 0);
  ASSERT_EQ(F().ParseMarker(T(), "@start", &cell), 0);
  EXPECT_EQ(cell.GetNumber(), 3);
  EXPECT_EQ(F().DefineMarker(nullptr, "@x", 0), -2);
}

TEST_F(CommandFactory, FamilyBasesParseTheirSharedOperand) {
  // A start value that no parse here would leave, so the check below shows that it was reset:
  // "TRUE" and the blank after it take five characters, giving 5 and not 45.
  int32_t cursor = 40;
  Exposed<kpBoolCommand> boolean;
  EXPECT_EQ(boolean.SetParameters(T(), "TRUE tail", &cursor), 0);
  EXPECT_EQ(boolean.Operand(), kpData(kpTypeBoolean, 0, 1, 1));
  EXPECT_EQ(cursor, 5);  // reset to 0 first, then left behind the operand

  Exposed<kpNUMBERCommand> number;
  EXPECT_EQ(number.SetParameters(T(), "-4 rest", nullptr), 0);
  EXPECT_EQ(number.Operand(), kpData(kpTypeNumber, 0, -4, 1));
  EXPECT_EQ(number.SetParameters(T(), "Score", nullptr), 0);
  EXPECT_EQ(number.Operand(), kpData(kpTypeBox, 0, 0, 1));

  Exposed<kpFILECommand> file;
  EXPECT_EQ(file.SetParameters(T(), "\"out.txt\" x", nullptr), 0);
  EXPECT_EQ(file.Operand().GetType(), kpTypeString);
  EXPECT_EQ(context_.TextOf(file.Operand()), "out.txt");

  ExposedBranch branch;
  cursor = 7;
  EXPECT_EQ(branch.SetParameters(T(), "@Loop", &cursor), 0);
  EXPECT_EQ(branch.Marker(), kpData(kpTypeMarker, 0, 2, 1));
  // A branch takes the whole text as its marker name, so the cursor is reset from 7 to 0 and not
  // moved on. For the same reason "@Loop " with a blank is refused below.
  EXPECT_EQ(cursor, 0);
  EXPECT_TRUE(context_.TakeMessages().empty());
  EXPECT_EQ(branch.SetParameters(T(), "@Loop ", nullptr), -2);
  // A word that is no boolean is tried as a box name, hence the message about an undefined box.
  EXPECT_EQ(boolean.SetParameters(T(), "maybe", nullptr), -2);
  EXPECT_EQ(context_.TakeMessages(),
            (std::vector<std::string>{"Marker Used Without Being Defined", "Box Used Without Being Defined."}));

  // The bases that share nothing accept any text; only the gaggle base refuses to run.
  for (kpCommand* base : std::vector<kpCommand*>{new kpCommand, new kpCOMPARECommand, new kpSTRINGCommand,
                                                 new kpGaggleCommand, new kpObjectCommand, new kpPLAYGROUNDCommand,
                                                 new kpSOUNDCommand, new kpCONVERSATIONCommand}) {
    // Takes over the raw pointer at the start of each round, so the command is freed when the
    // round ends.
    std::unique_ptr<kpCommand> owned(base);
    EXPECT_EQ(owned->SetParameters(T(), "anything (at) all", nullptr), 0) << owned->GetClassName();
    const int32_t expected = std::string(owned->GetClassName()) == "kpGaggleCommand" ? -2 : 0;
    EXPECT_EQ(owned->Execute(nullptr), expected) << owned->GetClassName();
  }
  EXPECT_TRUE(context_.TakeMessages().empty());
}

}  // namespace
