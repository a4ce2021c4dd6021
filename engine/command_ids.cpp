#include "engine/command_ids.h"

#include <array>

namespace {

struct IdClass {
  int32_t id;
  const char* class_name;
};

// The command class of every assigned id.
constexpr IdClass kIdClasses[] = {
    {1, "kpADDNUMBERCommand"},
    {2, "kpANDCommand"},
    {3, "kpMORPHOBJECTCommand"},
    {4, "kpCOMPAREBOOLEANCommand"},
    {5, "kpCOMPARENUMBERCommand"},
    {6, "kpCOMPARESTRINGCommand"},
    {7, "kpCOUNTSTRINGCommand"},
    {8, "kpDISSECTSTRINGCommand"},
    {9, "kpDIVIDENUMBERCommand"},
    {10, "kpEXECUTESUBTASKCommand"},
    {11, "kpGETBOTTOMOBJECTCommand"},
    {12, "kpGETLEFTOBJECTCommand"},
    {13, "kpGETRIGHTOBJECTCommand"},
    {14, "kpGETTOPOBJECTCommand"},
    {15, "kpHIDEOBJECTCommand"},
    {16, "kpBACKGROUNDCommand"},
    {17, "kpJUMPALWAYSCommand"},
    {18, "kpJUMPFALSECommand"},
    {19, "kpJUMPLOOPCommand"},
    {20, "kpJUMPTRUECommand"},
    {21, "kpJUMPNECommand"},
    {22, "kpJUMPGECommand"},
    {23, "kpJUMPLECommand"},
    {24, "kpJUMPEQCommand"},
    {25, "kpJUMPGTCommand"},
    {26, "kpJUMPLTCommand"},
    {27, "kpKILLOBJECTCommand"},
    {28, "kpLOADBOOLCommand"},
    {29, "kpLOADBOXCommand"},
    {30, "kpLOADNUMBERCommand"},
    {31, "kpLOADSOUNDCommand"},
    {32, "kpLOADSTRINGCommand"},
    {33, "kpLOWERSTRINGCommand"},
    {34, "kpMOVEOBJECTCommand"},
    {35, "kpMULTNUMBERCommand"},
    {36, "kpNEWOBJECTCommand"},
    {37, "kpNOTCommand"},
    {38, "kpORCommand"},
    {39, "kpPLACEOBJECTCommand"},
    {40, "kpPGPLACECommand"},
    {41, "kpPLAYSOUNDCommand"},
    {42, "kpPLAYWAITSOUNDCommand"},
    {43, "kpRANDOMNUMBERCommand"},
    {44, "kpREADFILENUMBERCommand"},
    {45, "kpREADFILESTRINGCommand"},
    {46, "kpREADNUMBERCommand"},
    {47, "kpREADSTRINGCommand"},
    {48, "kpCVPLACECommand"},
    {49, "kpRECORDSOUNDCommand"},
    {50, "kpREMAINDERNUMBERCommand"},
    {51, "kpPGRESIZECommand"},
    {52, "kpREWINDFILECommand"},
    {53, "kpSETLOOPCommand"},
    {54, "kpSHOWOBJECTCommand"},
    {55, "kpSLEEPMAINCommand"},
    {56, "kpSTOREBOXCommand"},
    {57, "kpSUBTRACTNUMBERCommand"},
    {58, "kpWAKEMAINCommand"},
    {59, "kpWRITEFILENUMBERCommand"},
    {60, "kpWRITEFILESTRINGCommand"},
    {61, "kpWRITENUMBERCommand"},
    {62, "kpWRITESTRINGCommand"},
    {63, "kpUPPERSTRINGCommand"},
    {64, "kpENDSUBTASKCommand"},
    {65, "kpEXITPROGRAMCommand"},
    {66, "kpEXECUTEOBJECTTASKCommand"},
    {67, "kpPGHEIGHTCommand"},
    {68, "kpPGLEFTCommand"},
    {69, "kpPGWIDTHCommand"},
    {70, "kpPGTOPCommand"},
    {71, "kpAPPENDSTRINGCommand"},
    {72, "kpPREPENDSTRINGCommand"},
    {73, "kpCOMPAREOBJECTCommand"},
    {74, "kpTOUCHINGOBJECTCommand"},
    {75, "kpSETITEMGAGGLECommand"},
    {76, "kpGETITEMGAGGLECommand"},
    {77, "kpCOUNTGAGGLECommand"},
    {78, "kpSETGAGGLEREGISTERCommand"},
    {79, "kpGETLOOPCommand"},
    {80, "kpNEWGAGGLECommand"},
    {81, "kpKILLGAGGLECommand"},
    {82, "kpGETTICKSCommand"},
    {83, "kpCVRESIZECommand"},
    {87, "kpBRINGOBJECTFRONTCommand"},
    {88, "kpSENDOBJECTBACKCommand"},
    {89, "kpCOMPARETYPECommand"},
    {90, "kpCOUNTOBJECTGAGGLECommand"},
    {92, "kpGETPICTUREOBJECTCommand"},
    {93, "kpGETITEMOBJECTGAGGLECommand"},
    {97, "kpIMPRINTOBJECTCommand"},
    {98, "kpCVBOTTOMCommand"},
    {99, "kpCVLEFTCommand"},
    {100, "kpCVHEIGHTCommand"},
    {101, "kpCVWIDTHCommand"},
};

constexpr std::array<const char*, kpHighestCommandId + 1> MakeTable() {
  std::array<const char*, kpHighestCommandId + 1> table{};
  for (const IdClass& entry : kIdClasses) table[entry.id] = entry.class_name;
  return table;
}

constexpr std::array<const char*, kpHighestCommandId + 1> kTable = MakeTable();

}  // namespace

const char* kpCommandClassNameForId(int32_t id) {
  if (id < 1 || id > kpHighestCommandId) return nullptr;
  return kTable[id];
}
