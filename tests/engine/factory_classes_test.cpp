// The factory's id table with every command class in place: each of the 94
// ids in use makes a command of its named class, the unassigned ids make
// none, and every class that passes run-time errors on stamps the catalogue
// name of its own id into them (the 18 classes without a handler stamp none).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "host/exports/system_parts.h"
#include "tests/support/builtin_catalogue_expectations.h"
#include "tests/support/playground_program.h"

namespace {

// The command class of each of the 94 ids in use; 0, 84, 85, 86, 91, 94, 95
// and 96 are unassigned.
const std::map<int32_t, std::string> kClasses = {
    {1, "kpADDNUMBERCommand"},          {2, "kpANDCommand"},
    {3, "kpMORPHOBJECTCommand"},        {4, "kpCOMPAREBOOLEANCommand"},
    {5, "kpCOMPARENUMBERCommand"},      {6, "kpCOMPARESTRINGCommand"},
    {7, "kpCOUNTSTRINGCommand"},        {8, "kpDISSECTSTRINGCommand"},
    {9, "kpDIVIDENUMBERCommand"},       {10, "kpEXECUTESUBTASKCommand"},
    {11, "kpGETBOTTOMOBJECTCommand"},   {12, "kpGETLEFTOBJECTCommand"},
    {13, "kpGETRIGHTOBJECTCommand"},    {14, "kpGETTOPOBJECTCommand"},
    {15, "kpHIDEOBJECTCommand"},        {16, "kpBACKGROUNDCommand"},
    {17, "kpJUMPALWAYSCommand"},        {18, "kpJUMPFALSECommand"},
    {19, "kpJUMPLOOPCommand"},          {20, "kpJUMPTRUECommand"},
    {21, "kpJUMPNECommand"},            {22, "kpJUMPGECommand"},
    {23, "kpJUMPLECommand"},            {24, "kpJUMPEQCommand"},
    {25, "kpJUMPGTCommand"},            {26, "kpJUMPLTCommand"},
    {27, "kpKILLOBJECTCommand"},        {28, "kpLOADBOOLCommand"},
    {29, "kpLOADBOXCommand"},           {30, "kpLOADNUMBERCommand"},
    {31, "kpLOADSOUNDCommand"},         {32, "kpLOADSTRINGCommand"},
    {33, "kpLOWERSTRINGCommand"},       {34, "kpMOVEOBJECTCommand"},
    {35, "kpMULTNUMBERCommand"},        {36, "kpNEWOBJECTCommand"},
    {37, "kpNOTCommand"},               {38, "kpORCommand"},
    {39, "kpPLACEOBJECTCommand"},       {40, "kpPGPLACECommand"},
    {41, "kpPLAYSOUNDCommand"},         {42, "kpPLAYWAITSOUNDCommand"},
    {43, "kpRANDOMNUMBERCommand"},      {44, "kpREADFILENUMBERCommand"},
    {45, "kpREADFILESTRINGCommand"},    {46, "kpREADNUMBERCommand"},
    {47, "kpREADSTRINGCommand"},        {48, "kpCVPLACECommand"},
    {49, "kpRECORDSOUNDCommand"},       {50, "kpREMAINDERNUMBERCommand"},
    {51, "kpPGRESIZECommand"},          {52, "kpREWINDFILECommand"},
    {53, "kpSETLOOPCommand"},           {54, "kpSHOWOBJECTCommand"},
    {55, "kpSLEEPMAINCommand"},         {56, "kpSTOREBOXCommand"},
    {57, "kpSUBTRACTNUMBERCommand"},    {58, "kpWAKEMAINCommand"},
    {59, "kpWRITEFILENUMBERCommand"},   {60, "kpWRITEFILESTRINGCommand"},
    {61, "kpWRITENUMBERCommand"},       {62, "kpWRITESTRINGCommand"},
    {63, "kpUPPERSTRINGCommand"},       {64, "kpENDSUBTASKCommand"},
    {65, "kpEXITPROGRAMCommand"},       {66, "kpEXECUTEOBJECTTASKCommand"},
    {67, "kpPGHEIGHTCommand"},          {68, "kpPGLEFTCommand"},
    {69, "kpPGWIDTHCommand"},           {70, "kpPGTOPCommand"},
    {71, "kpAPPENDSTRINGCommand"},      {72, "kpPREPENDSTRINGCommand"},
    {73, "kpCOMPAREOBJECTCommand"},     {74, "kpTOUCHINGOBJECTCommand"},
    {75, "kpSETITEMGAGGLECommand"},     {76, "kpGETITEMGAGGLECommand"},
    {77, "kpCOUNTGAGGLECommand"},       {78, "kpSETGAGGLEREGISTERCommand"},
    {79, "kpGETLOOPCommand"},           {80, "kpNEWGAGGLECommand"},
    {81, "kpKILLGAGGLECommand"},        {82, "kpGETTICKSCommand"},
    {83, "kpCVRESIZECommand"},          {87, "kpBRINGOBJECTFRONTCommand"},
    {88, "kpSENDOBJECTBACKCommand"},    {89, "kpCOMPARETYPECommand"},
    {90, "kpCOUNTOBJECTGAGGLECommand"}, {92, "kpGETPICTUREOBJECTCommand"},
    {93, "kpGETITEMOBJECTGAGGLECommand"}, {97, "kpIMPRINTOBJECTCommand"},
    {98, "kpCVBOTTOMCommand"},          {99, "kpCVLEFTCommand"},
    {100, "kpCVHEIGHTCommand"},         {101, "kpCVWIDTHCommand"},
};

// The classes whose Execute has no handler that stamps a name.
const std::set<int32_t> kNotStamping = {10, 17, 19, 21, 22, 23, 24, 25, 26, 46, 55, 56, 58, 64, 65, 66, 79, 82};

TEST(FactoryClasses, EveryIdInUseMakesItsClassAndNoOtherIdMakesOne) {
  kpRunTime run_time(kpSystemParts());
  run_time.CreateManagers();
  kpCommandFactory& factory = run_time.GetCommandFactory();
  for (int32_t id = -1; id <= 102; ++id) {
    std::unique_ptr<kpCommand> command = factory.CreateByOpcode(id);
    const auto named = kClasses.find(id);
    if (named == kClasses.end()) {
      EXPECT_EQ(command, nullptr) << id;
      EXPECT_EQ(factory.GetCommandClassName(id), nullptr) << id;
      continue;
    }
    ASSERT_NE(command, nullptr) << id;
    EXPECT_EQ(command->GetClassName(), named->second) << id;
    EXPECT_EQ(&command->GetFactory(), &factory) << id;
  }
}

// How to make a command of each id fail: its parameter text, in a task with
// the empty box "n" and the marker "@m", run with an empty AC, no gaggle in
// the gaggle register and in the main process. Commands that no program can
// make fail (the readers, the jumps on the c-bit, CONSTRUCT OBJECT, ...) are
// not listed: nothing they stamp can be seen.
const std::map<int32_t, std::string> kFaults = {
    {1, "n"},     {2, "n"},     {3, "n"},     {4, "n"},     {5, "n"},     {6, "n"},     {7, ""},
    {8, "n, n"},  {9, "n"},     {11, ""},     {12, ""},     {13, ""},     {14, ""},     {15, ""},
    {16, "n"},    {18, "@m"},   {20, "@m"},   {27, ""},     {28, "n"},    {29, "n"},    {30, "n"},
    {31, "n"},    {32, "n"},    {33, ""},     {34, "n, n"}, {35, "n"},    {37, ""},     {38, "n"},
    {39, "n, n"}, {40, "n, n"}, {41, ""},     {42, ""},     {43, "n, n"}, {44, "n"},    {45, "n"},
    {48, "n, n"}, {50, "n"},    {51, "n, n"}, {52, "n"},    {53, "0"},    {54, ""},     {57, "n"},
    {58, ""},     {59, "n"},    {60, "n"},    {61, ""},     {62, ""},     {63, ""},     {71, "n"},
    {72, "n"},    {73, "n"},    {74, "n"},    {75, "n"},    {76, "n"},    {77, ""},     {78, "n"},
    {80, "n"},    {81, ""},     {83, "n, n"}, {87, ""},     {88, ""},     {92, ""},     {93, "n"},
    {97, ""},
};

TEST(FactoryClasses, EachClassStampsTheCatalogueNameOfItsOwnId) {
  std::map<int32_t, std::string> catalogue;
  for (const kptest::ExpectedCommand& command : kptest::ExpectedBuiltinCommands()) {
    catalogue[command.id] = command.name;
  }
  for (const auto& [id, text] : kFaults) {
    const kptest::LineProbe outcome = kptest::ProbeLine({}, {{-1, "@m"}}, kptest::Line(id, text), {"n"});
    ASSERT_EQ(outcome.load, 0) << id << ": " << testing::PrintToString(outcome.messages);
    ASSERT_TRUE(outcome.error.has_value()) << id << " raised no error";
    const std::string expected = kNotStamping.count(id) != 0 ? std::string() : catalogue.at(id);
    EXPECT_EQ(outcome.error->GetCommandName(), expected) << id << " (error " << outcome.error->GetCode() << ")";
  }
}

}  // namespace
