// The object commands: what each does to the object and the AC, when it ends
// its process's slice, the order of its operand and AC checks, the errors it
// raises (stamped with its own name) for killed objects and for values that
// name no object, the compare and touching tests, and programs that show the
// slice ending and the stacking order deciding which object a click reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/playground_cases.h"
#include "tests/support/playground_program.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::Line;
using kptest::PlaygroundCase;
using kptest::PlaygroundProgram;
using kptest::SceneType;
using kptest::StoreObject;
using kptest::StoreText;
using kptest::StoreValue;

// Two codes for a killed object, telling where it was found: in the AC or in the box named by the
// operand. An Object value that names no object raises the same codes.
constexpr int32_t kDeadInAC = kpRuntimeException::kObjectInACDead;
constexpr int32_t kDeadInBox = kpRuntimeException::kObjectInBoxDead;

// Pictures: a 4 by 4 red ball, a 6 by 6 blue box, and a 4 by 4 corner whose
// only opaque pixel is its top-left one.
void World(PlaygroundProgram& program) {
  program.Picture("ball.bmp", kptest::SolidRows(4, 4, 'R'));
  program.Picture("box.bmp", kptest::SolidRows(6, 6, 'B'));
  // The corner has the bounds of the ball but a single opaque pixel, so it can tell a test of
  // opaque pixels from a test of bounding rectangles.
  program.Picture("corner.bmp", {"K...", "....", "....", "...."});
}

// New balls appear at (10, 20).
const std::vector<SceneType> kTypes = {
    {"ball", "ball.bmp", "none", "none", 10, 20},
    {"block", "box.bmp", "none", "none", 0, 0},
    {"corner", "corner.bmp", "none", "none", 0, 0},
};

// The quotes belong to the operand, since a type name without them is refused at load. CONSTRUCT
// OBJECT puts the new object in front, hidden, and leaves it in the AC, so the lines after it act
// on it without loading it first.
const Line kNewBall{kpCmdConstructObject, "\"ball\""};
const Line kNewCorner{kpCmdConstructObject, "\"corner\""};
const Line kShow{kpCmdShowObject};
const Line kDestroy{kpCmdDestroyObject};
// Puts the top-left corner of the object in the AC at (x, y). The place is absolute, while MOVE
// OBJECT adds to the current one: from (10, 20), PLACE with 5, 6 makes the left edge 5, and MOVE
// with 3, -4 makes the top edge 16.
Line PlaceAt(int32_t x, int32_t y) {
  return Line(kpCmdPlaceObject, std::to_string(x) + ", " + std::to_string(y));
}
// Positions count from 0 at the back of the stack. One outside the range, such as 5 with a single
// object, still loads without an error; the error comes from the object command that then uses the
// AC.
Line ObjectAt(int32_t position) { return Line(kpCmdLoadItemObjectGaggle, std::to_string(position)); }

// Has no members: the suites below share it, and the rows carry their own set-up, so they do not
// depend on their order. The rows show when a slice ends: SHOW, PLACE, MOVE, HIDE and DESTROY end
// it if the object was or becomes visible, the two restacking commands if the order changes, and
// MORPH even for a hidden object.
class ObjectCommand : public testing::TestWithParam<PlaygroundCase> {};

// The expected texts name an object by its present place in the stack. With two balls, bringing
// the back one to the front turns Object 0 into Object 1, although the AC still holds the same
// object. Edges follow the size of the picture: a 4 by 4 ball at (10, 20) has its right edge at 14
// and its bottom at 24, one past its last pixel.
TEST_P(ObjectCommand, Probe) { kptest::CheckPlaygroundCase(GetParam(), kTypes, World); }

// What each command does to the AC and whether it ends the slice.
INSTANTIATE_TEST_SUITE_P(
    Effects, ObjectCommand,
    testing::Values(
        PlaygroundCase::Named("ConstructMakesAHiddenObject").Run(kpCmdConstructObject, "\"ball\"").Gives("Object 0"),
        PlaygroundCase::Named("ConstructPutsTheNewObjectInFront")
            .Setup({kNewBall})
            .Run(kpCmdConstructObject, "\"BALL\"")
            .Gives("Object 1"),
        PlaygroundCase::Named("ShowHidden").Setup({kNewBall}).Run(kpCmdShowObject).Gives("Object 0").EndsSlice(),
        PlaygroundCase::Named("ShowShown").Setup({kNewBall, kShow}).Run(kpCmdShowObject).Gives("Object 0"),
        PlaygroundCase::Named("PlaceHidden").Setup({kNewBall}).Run(kpCmdPlaceObject, "5, 6").Gives("Object 0"),
        PlaygroundCase::Named("PlaceShown")
            .Setup({kNewBall, kShow})
            .Run(kpCmdPlaceObject, "5 6")
            .Gives("Object 0")
            .EndsSlice(),
        PlaygroundCase::Named("MoveHidden").Setup({kNewBall}).Run(kpCmdMoveObject, "1, 1").Gives("Object 0"),
        PlaygroundCase::Named("MoveShown")
            .Setup({kNewBall, kShow})
            .Run(kpCmdMoveObject, "1, 1")
            .Gives("Object 0")
            .EndsSlice(),
        PlaygroundCase::Named("MorphHidden")
            .Setup({kNewBall})
            .Run(kpCmdMorphObject, "\"box.bmp\"")
            .Gives("Object 0")
            .EndsSlice(),
        PlaygroundCase::Named("MorphFromABox")
            .Boxes({"p"})
            .Setup({kNewBall})
            .Prepare(StoreText("p", "BOX.bmp"))
            .Run(kpCmdMorphObject, "p")
            .Gives("Object 0")
            .EndsSlice(),
        PlaygroundCase::Named("HideShown").Setup({kNewBall, kShow}).Run(kpCmdHideObject).Gives("Object 0").EndsSlice(),
        PlaygroundCase::Named("HideHidden").Setup({kNewBall}).Run(kpCmdHideObject).Gives("Object 0"),
        PlaygroundCase::Named("DestroyShown")
            .Setup({kNewBall, kShow})
            .Run(kpCmdDestroyObject)
            .Gives("Object 0")
            .EndsSlice(),
        PlaygroundCase::Named("DestroyHidden").Setup({kNewBall}).Run(kpCmdDestroyObject).Gives("Object 0"),
        PlaygroundCase::Named("BringFrontTheBackObject")
            .Setup({kNewBall, kNewBall, ObjectAt(0)})
            .Run(kpCmdBringFrontObject)
            .Gives("Object 1")
            .EndsSlice(),
        PlaygroundCase::Named("BringFrontTheFrontObject")
            .Setup({kNewBall, kNewBall})
            .Run(kpCmdBringFrontObject)
            .Gives("Object 1"),
        PlaygroundCase::Named("SendBackTheFrontObject")
            .Setup({kNewBall, kNewBall})
            .Run(kpCmdSendBackObject)
            .Gives("Object 0")
            .EndsSlice(),
        PlaygroundCase::Named("SendBackTheBackObject")
            .Setup({kNewBall, kNewBall, ObjectAt(0)})
            .Run(kpCmdSendBackObject)
            .Gives("Object 0"),
        PlaygroundCase::Named("BringFrontTheOnlyObject").Setup({kNewBall}).Run(kpCmdBringFrontObject).Gives("Object 0"),
        PlaygroundCase::Named("SendBackTheOnlyObject").Setup({kNewBall}).Run(kpCmdSendBackObject).Gives("Object 0"),
        PlaygroundCase::Named("ImprintShown").Setup({kNewBall, kShow}).Run(kpCmdImprintObject).Gives("Object 0"),
        PlaygroundCase::Named("EdgesAtTheTypesPlaceLeft").Setup({kNewBall}).Run(kpCmdGetLeftObject).Gives("Number 10"),
        PlaygroundCase::Named("EdgesAtTheTypesPlaceRight").Setup({kNewBall}).Run(kpCmdGetRightObject).Gives("Number 14"),
        PlaygroundCase::Named("EdgesAtTheTypesPlaceTop").Setup({kNewBall}).Run(kpCmdGetTopObject).Gives("Number 20"),
        PlaygroundCase::Named("EdgesAtTheTypesPlaceBottom")
            .Setup({kNewBall})
            .Run(kpCmdGetBottomObject)
            .Gives("Number 24"),
        PlaygroundCase::Named("PlaceOfAHiddenObjectChangesIt")
            .Setup({kNewBall, PlaceAt(5, 6)})
            .Run(kpCmdGetLeftObject)
            .Gives("Number 5"),
        PlaygroundCase::Named("PlaceOfAShownObjectChangesIt")
            .Setup({kNewBall, kShow, PlaceAt(5, 6)})
            .Run(kpCmdGetBottomObject)
            .Gives("Number 10"),
        PlaygroundCase::Named("MoveOfAHiddenObjectChangesIt")
            .Setup({kNewBall, Line(kpCmdMoveObject, "3, -4")})
            .Run(kpCmdGetTopObject)
            .Gives("Number 16"),
        PlaygroundCase::Named("PictureName").Setup({kNewBall}).Run(kpCmdGetPictureObject).Gives("String \"ball.bmp\""),
        PlaygroundCase::Named("PictureNameAfterAMorph")
            .Setup({kNewBall, Line(kpCmdMorphObject, "\"Box.BMP\"")})
            .Run(kpCmdGetPictureObject)
            .Gives("String \"box.bmp\"")),
    kptest::PlaygroundCaseName);

// The order of the checks, and the errors of the AC and of the operands.
INSTANTIATE_TEST_SUITE_P(
    Errors, ObjectCommand,
    testing::Values(
        PlaygroundCase::Named("ImprintWithANumber")
            .Setup({{kpCmdLoadNumber, "3"}})
            .Run(kpCmdImprintObject)
            .Raises(kpRuntimeException::kWrongACType, "IMPRINT OBJECT", "<unnamed>", "OBJECT/NUMBER"),
        PlaygroundCase::Named("GetTopLeavesANumberForTheNextCommand")
            .Setup({kNewBall, {kpCmdGetTopObject}})
            .Run(kpCmdGetLeftObject)
            .Raises(kpRuntimeException::kWrongACType, "GET-LEFT OBJECT", "<unnamed>", "OBJECT/NUMBER"),
        PlaygroundCase::Named("HideChecksTheACFirst")
            .Run(kpCmdHideObject)
            .Raises(kpRuntimeException::kWrongACType, "HIDE OBJECT", "<unnamed>", "OBJECT/UNKNOWN"),
        // The operands are read before the AC is checked.
        PlaygroundCase::Named("PlaceReadsItsOperandsBeforeTheAC")
            .Boxes({"n"})
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdPlaceObject, "n, 2")
            .Raises(kpRuntimeException::kBoxIsEmpty, "PLACE OBJECT", "n"),
        PlaygroundCase::Named("MoveReadsItsSecondOperandBeforeTheAC")
            .Boxes({"n"})
            .Prepare(StoreText("n", "x"))
            .Run(kpCmdMoveObject, "1, n")
            .Raises(kpRuntimeException::kWrongBoxType, "MOVE OBJECT", "n", "NUMBER/STRING"),
        PlaygroundCase::Named("MorphReadsItsOperandBeforeTheAC")
            .Boxes({"p"})
            .Run(kpCmdMorphObject, "p")
            .Raises(kpRuntimeException::kBoxIsEmpty, "MORPH OBJECT", "p"),
        PlaygroundCase::Named("MorphToAPictureThatIsNotThere")
            .Boxes({"p"})
            .Setup({kNewBall})
            .Prepare(StoreText("p", "nothing.bmp"))
            .Run(kpCmdMorphObject, "p")
            .Raises(kpRuntimeException::kPictureNotFound, "MORPH OBJECT", "nothing.bmp"),
        PlaygroundCase::Named("ConstructReplacesTheAC")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdConstructObject, "\"block\"")
            .Gives("Object 0")),
    kptest::PlaygroundCaseName);

// After DESTROY OBJECT: the commands that check the killed mark raise kObjectInACDead,
// the others still work on the object.
INSTANTIATE_TEST_SUITE_P(
    Destroyed, ObjectCommand,
    testing::Values(
        PlaygroundCase::Named("Show").Setup({kNewBall, kShow, kDestroy}).Run(kpCmdShowObject).Raises(kDeadInAC, "SHOW OBJECT"),
        PlaygroundCase::Named("Place")
            .Setup({kNewBall, kShow, kDestroy})
            .Run(kpCmdPlaceObject, "1, 2")
            .Raises(kDeadInAC, "PLACE OBJECT"),
        PlaygroundCase::Named("Move")
            .Setup({kNewBall, kShow, kDestroy})
            .Run(kpCmdMoveObject, "1, 2")
            .Raises(kDeadInAC, "MOVE OBJECT"),
        PlaygroundCase::Named("Morph")
            .Setup({kNewBall, kShow, kDestroy})
            .Run(kpCmdMorphObject, "\"box.bmp\"")
            .Raises(kDeadInAC, "MORPH OBJECT"),
        PlaygroundCase::Named("DestroyAgain")
            .Setup({kNewBall, kShow, kDestroy})
            .Run(kpCmdDestroyObject)
            .Raises(kDeadInAC, "DESTROY OBJECT"),
        PlaygroundCase::Named("DestroyAgainAfterAHiddenKill")
            .Setup({kNewBall, kDestroy})
            .Run(kpCmdDestroyObject)
            .Raises(kDeadInAC, "DESTROY OBJECT"),
        PlaygroundCase::Named("CompareWithAType")
            .Setup({kNewBall, kShow, kDestroy})
            .Run(kpCmdCompareObject, "\"ball\"")
            .Raises(kDeadInAC, "COMPARE OBJECT"),
        PlaygroundCase::Named("HideDoesNothing").Setup({kNewBall, kShow, kDestroy}).Run(kpCmdHideObject).Gives("Object 0"),
        PlaygroundCase::Named("LeftEdge").Setup({kNewBall, kShow, kDestroy}).Run(kpCmdGetLeftObject).Gives("Number 10"),
        PlaygroundCase::Named("BottomEdge").Setup({kNewBall, kShow, kDestroy}).Run(kpCmdGetBottomObject).Gives("Number 24"),
        PlaygroundCase::Named("Picture")
            .Setup({kNewBall, kShow, kDestroy})
            .Run(kpCmdGetPictureObject)
            .Gives("String \"ball.bmp\""),
        PlaygroundCase::Named("Imprint").Setup({kNewBall, kShow, kDestroy}).Run(kpCmdImprintObject).Gives("Object 0"),
        PlaygroundCase::Named("BringFrontStillRestacks")
            .Setup({kNewBall, kShow, kDestroy, kNewBall, ObjectAt(0)})
            .Run(kpCmdBringFrontObject)
            .Gives("Object 1")
            .EndsSlice(),
        PlaygroundCase::Named("SendBackStillRestacks")
            .Setup({kNewBall, kNewBall, kShow, kDestroy})
            .Run(kpCmdSendBackObject)
            .Gives("Object 0")
            .EndsSlice()),
    kptest::PlaygroundCaseName);

// An Object value that names no object (a position past the playground's
// objects) is refused by every object command as a killed object.
INSTANTIATE_TEST_SUITE_P(
    NoSuchObject, ObjectCommand,
    testing::Values(
        PlaygroundCase::Named("Hide").Setup({kNewBall, ObjectAt(5)}).Run(kpCmdHideObject).Raises(kDeadInAC, "HIDE OBJECT"),
        PlaygroundCase::Named("Show").Setup({kNewBall, ObjectAt(5)}).Run(kpCmdShowObject).Raises(kDeadInAC, "SHOW OBJECT"),
        PlaygroundCase::Named("Place")
            .Setup({kNewBall, ObjectAt(-1)})
            .Run(kpCmdPlaceObject, "1, 1")
            .Raises(kDeadInAC, "PLACE OBJECT"),
        PlaygroundCase::Named("Morph")
            .Setup({kNewBall, ObjectAt(1)})
            .Run(kpCmdMorphObject, "\"box.bmp\"")
            .Raises(kDeadInAC, "MORPH OBJECT"),
        PlaygroundCase::Named("Destroy").Setup({ObjectAt(0)}).Run(kpCmdDestroyObject).Raises(kDeadInAC, "DESTROY OBJECT"),
        PlaygroundCase::Named("Top").Setup({kNewBall, ObjectAt(5)}).Run(kpCmdGetTopObject).Raises(kDeadInAC, "GET-TOP OBJECT"),
        PlaygroundCase::Named("Picture")
            .Setup({kNewBall, ObjectAt(5)})
            .Run(kpCmdGetPictureObject)
            .Raises(kDeadInAC, "GET-PICTURE OBJECT"),
        PlaygroundCase::Named("BringFront")
            .Setup({kNewBall, ObjectAt(5)})
            .Run(kpCmdBringFrontObject)
            .Raises(kDeadInAC, "BRING-FRONT OBJECT"),
        PlaygroundCase::Named("SendBack")
            .Setup({kNewBall, ObjectAt(5)})
            .Run(kpCmdSendBackObject)
            .Raises(kDeadInAC, "SEND-BACK OBJECT"),
        PlaygroundCase::Named("Imprint")
            .Setup({kNewBall, ObjectAt(5)})
            .Run(kpCmdImprintObject)
            .Raises(kDeadInAC, "IMPRINT OBJECT"),
        PlaygroundCase::Named("CompareInTheAC")
            .Setup({kNewBall, ObjectAt(5)})
            .Run(kpCmdCompareObject, "\"ball\"")
            .Raises(kDeadInAC, "COMPARE OBJECT"),
        PlaygroundCase::Named("CompareInTheBox")
            .Boxes({"a"})
            .Setup({kNewBall})
            .Prepare(StoreValue("a", kpData(kpTypeObject, 0, 0, 1)))
            .Run(kpCmdCompareObject, "a")
            .Raises(kDeadInBox, "COMPARE OBJECT", "a"),
        PlaygroundCase::Named("TouchingInTheBox")
            .Boxes({"a"})
            .Setup({kNewBall, kShow})
            .Prepare(StoreValue("a", kpData(kpTypeObject, 0, 0, 1)))
            .Run(kpCmdTouchingObject, "a")
            .Raises(kDeadInBox, "TOUCHING OBJECT", "a")),
    kptest::PlaygroundCaseName);

// COMPARE OBJECT: 0 for the same object or its type, -1 otherwise (never 1).
INSTANTIATE_TEST_SUITE_P(
    Compare, ObjectCommand,
    testing::Values(
        PlaygroundCase::Named("ItsOwnType").Setup({kNewBall}).Run(kpCmdCompareObject, "\"ball\"").Gives("Object 0", 0),
        PlaygroundCase::Named("ItsOwnTypeInCapitals")
            .Setup({kNewBall})
            .Run(kpCmdCompareObject, "\"BALL\"")
            .Gives("Object 0", 0),
        PlaygroundCase::Named("AnotherType").Setup({kNewBall}).Run(kpCmdCompareObject, "\"block\"").Gives("Object 0", -1),
        PlaygroundCase::Named("TheSameObjectInABox")
            .Boxes({"a"})
            .Setup({kNewBall})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdCompareObject, "a")
            .Gives("Object 0", 0),
        PlaygroundCase::Named("AnotherObjectOfTheSameType")
            .Boxes({"a"})
            .Setup({kNewBall, kNewBall})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdCompareObject, "a")
            .Gives("Object 1", -1),
        PlaygroundCase::Named("ABoxHoldingAnObjectType")
            .Boxes({"a"})
            .Setup({kNewBall})
            .Prepare(StoreValue("a", kpData(kpTypeObjectType, 0, 0, 1)))
            .Run(kpCmdCompareObject, "a")
            .Raises(kpRuntimeException::kWrongBoxType, "COMPARE OBJECT", "a", "OBJECT/OBJECTTYPE"),
        PlaygroundCase::Named("AKilledObjectInTheBox")
            .Boxes({"a"})
            .Setup({kNewBall, kDestroy, kNewBall})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdCompareObject, "a")
            .Raises(kDeadInBox, "COMPARE OBJECT", "a"),
        PlaygroundCase::Named("AKilledObjectInTheACNamesTheBox")
            .Boxes({"a"})
            .Setup({kNewBall, kNewBall, kDestroy})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdCompareObject, "a")
            .Raises(kDeadInAC, "COMPARE OBJECT", "a"),
        PlaygroundCase::Named("ANumberInTheAC")
            .Boxes({"a"})
            .Setup({kNewBall, {kpCmdLoadNumber, "4"}})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdCompareObject, "a")
            .Raises(kpRuntimeException::kWrongACType, "COMPARE OBJECT", "a", "OBJECT/NUMBER")),
    kptest::PlaygroundCaseName);

// TOUCHING OBJECT: box a holds the first object, the AC the second.
std::vector<Line> TwoShown(const Line& first, int32_t x1, int32_t y1, const Line& second, int32_t x2, int32_t y2,
                           bool show_first = true, bool show_second = true) {
  // CONSTRUCT leaves the object in the AC, so its PLACE, and its SHOW if wanted, can follow at
  // once. After these lines have run, the first object is at position 0, and the second is at
  // position 1 and in the AC.
  std::vector<Line> lines{first, PlaceAt(x1, y1)};
  if (show_first) lines.push_back(kShow);
  lines.push_back(second);
  lines.push_back(PlaceAt(x2, y2));
  // Left out for a hidden object, which is still placed over the other one: balls at (0, 0) and
  // (1, 1) would share nine pixels if both were shown, so a result of -1 can come from the hiding
  // alone.
  if (show_second) lines.push_back(kShow);
  return lines;
}

// Builds a case that stores the object at position 0 in box a and leaves the second one in the AC.
// The command must not change the AC, and c_bit is 0 for touching and -1 for not touching. Storing
// goes by position, so the setup must not restack the objects.
PlaygroundCase Touch(std::string name, std::vector<Line> setup, int32_t c_bit) {
  return PlaygroundCase::Named(std::move(name))
      .Boxes({"a"})
      .Setup(std::move(setup))
      .Prepare(StoreObject("a", 0))
      .Run(kpCmdTouchingObject, "a")
      .Gives("Object 1", c_bit);
}

// A ball at (0, 0) covers columns and rows 0 to 3. Another at (3, 3) shares one pixel, so the
// result is 0; one at (4, 0) starts a column later, and edges that just meet give -1. A corner at
// (0, 0) with a ball at (1, 1) has its opaque pixel outside the ball, which also gives -1, while a
// corner at (3, 3) puts it on the ball's last pixel. A hidden object gives -1, but a killed one
// raises an error.
INSTANTIATE_TEST_SUITE_P(
    Touching, ObjectCommand,
    testing::Values(
        Touch("OneSharedPixel", TwoShown(kNewBall, 0, 0, kNewBall, 3, 3), 0),
        Touch("Overlapping", TwoShown(kNewBall, 0, 0, kNewBall, 1, 2), 0),
        Touch("EdgesMeet", TwoShown(kNewBall, 0, 0, kNewBall, 4, 0), -1),
        Touch("CornersMeet", TwoShown(kNewBall, 0, 0, kNewBall, 4, 4), -1),
        Touch("TransparentPixelsOverOpaqueOnes", TwoShown(kNewCorner, 0, 0, kNewBall, 1, 1), -1),
        Touch("TheCornersOnlyOpaquePixel", TwoShown(kNewBall, 0, 0, kNewCorner, 3, 3), 0),
        Touch("TheBoxsObjectHidden", TwoShown(kNewBall, 0, 0, kNewBall, 1, 1, false, true), -1),
        Touch("TheACsObjectHidden", TwoShown(kNewBall, 0, 0, kNewBall, 1, 1, true, false), -1),
        PlaygroundCase::Named("ItselfWhenShown")
            .Boxes({"a"})
            .Setup({kNewBall, kShow})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdTouchingObject, "a")
            .Gives("Object 0", 0),
        PlaygroundCase::Named("TheBoxsObjectKilled")
            .Boxes({"a"})
            .Setup({kNewBall, kShow, kDestroy, kNewBall, kShow})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdTouchingObject, "a")
            .Raises(kDeadInBox, "TOUCHING OBJECT", "a"),
        PlaygroundCase::Named("TheACsObjectKilled")
            .Boxes({"a"})
            .Setup({kNewBall, kShow, kNewBall, kShow, kDestroy})
            .Prepare(StoreObject("a", 0))
            .Run(kpCmdTouchingObject, "a")
            .Raises(kDeadInAC, "TOUCHING OBJECT", "a"),
        PlaygroundCase::Named("AnEmptyBox")
            .Boxes({"a"})
            .Setup({kNewBall})
            .Run(kpCmdTouchingObject, "a")
            .Raises(kpRuntimeException::kBoxIsEmpty, "TOUCHING OBJECT", "a"),
        PlaygroundCase::Named("ABoxHoldingANumber")
            .Boxes({"a"})
            .Setup({kNewBall})
            .Prepare(StoreValue("a", kpData(kpTypeNumber, 0, 1, 1)))
            .Run(kpCmdTouchingObject, "a")
            .Raises(kpRuntimeException::kWrongBoxType, "TOUCHING OBJECT", "a", "OBJECT/NUMBER")),
    kptest::PlaygroundCaseName);

// ---- Lines refused when the task loads ------------------------------------------------

TEST(ObjectCommandLines, RefusedOperandsFailTheLoadWithOneMessage) {
  struct Case {
    Line line;
    // The whole list must match, so a second message would fail the case just as a missing one
    // would.
    std::vector<std::string> messages;
  };
  // CONSTRUCT takes a type name in quotes, and ball without them is refused with the same message
  // as a type that does not exist. TOUCHING takes a box name, so even a quoted type that exists is
  // refused as an undefined box. PLACE with two undefined boxes gives a single message.
  const std::vector<Case> cases = {
      {{kpCmdMorphObject, "\"nothing.bmp\""}, {"[Parsing] Invalid Picture in Instruction:: nothing.bmp."}},
      {{kpCmdConstructObject, "\"tree\""}, {"[Parsing] Invalid Object Type in Instruction"}},
      {{kpCmdConstructObject, "ball"}, {"[Parsing] Invalid Object Type in Instruction"}},
      {{kpCmdCompareObject, "\"tree\""}, {"[Parsing] Invalid Object Type in Instruction"}},
      {{kpCmdTouchingObject, "\"ball\""}, {"[Parsing] Box Used Without Being Defined."}},
      // The second operand is not looked at once the first is refused.
      {{kpCmdPlaceObject, "nobox, alsonobox"}, {"[Parsing] Box Used Without Being Defined."}},
      {{kpCmdMoveObject, "1, nobox"}, {"[Parsing] Box Used Without Being Defined."}},
  };
  for (const Case& c : cases) {
    PlaygroundProgram program;
    World(program);
    ASSERT_EQ(program.Init(kTypes), 0);
    // Clears what Init may have reported, so that the messages compared below come from the load
    // alone.
    program.TakeMessages();
    // -2 is the result of a load that refused a line; a good load gives 0. The text of the line is
    // added to the failure because the loop has no scoped trace to name the case.
    EXPECT_EQ(program.LoadMain({c.line}), -2) << c.line.text;
    EXPECT_EQ(program.TakeMessages(), c.messages) << c.line.text;
  }
}

// Words, quotes and a comma after these commands are no error. GET-SIZE OBJECT-GAGGLE is stricter:
// the goal command tests show it refusing even a single space, so the rule cannot be carried over
// to every command without operands.
TEST(ObjectCommandLines, CommandsWithoutOperandsIgnoreTheirText) {
  PlaygroundProgram program;
  World(program);
  ASSERT_EQ(program.Init(kTypes), 0);
  EXPECT_EQ(program.LoadMain({kNewBall, {kpCmdShowObject, "whatever"}, {kpCmdGetLeftObject, "\"x\", 3"}}), 0);
  EXPECT_TRUE(program.TakeMessages().empty());
}

// ---- Programs ---------------------------------------------------------------------------

// The main process's current line after each pass.
std::vector<int32_t> LinesAfterPasses(PlaygroundProgram& program, int32_t passes) {
  // Collects the line that would run next after each pass, counted from 0. Once the process has
  // finished and been removed there is no such line, and -1 is noted instead.
  std::vector<int32_t> lines;
  for (int32_t i = 0; i < passes; ++i) {
    // The result of the pass is dropped, so a caller that expects a break, an error or the end
    // must run that pass itself.
    program.Pass();
    lines.push_back(program.MainProcess() != nullptr ? program.MainProcess()->GetCurrentLine() : -1);
  }
  return lines;
}

TEST(ObjectCommandPrograms, ShowEndsTheSliceOnceAndASecondShowDoesNot) {
  PlaygroundProgram program;
  World(program);
  ASSERT_EQ(program.Init(kTypes), 0);
  kptest::TaskBuilder main;
  kptest::AddLines(main, {kNewBall, kShow, kShow, {kpCmdGetLeftObject}});
  main.Command(kpCmdLoadNumber, "0", 1);
  ASSERT_EQ(program.LoadMain(main), 0);
  // CONSTRUCT OBJECT leaves the slice running; the first SHOW ends it; the
  // second SHOW, the edge reader and the breakpoint follow in the next slice.
  EXPECT_EQ(LinesAfterPasses(program, 1), (std::vector<int32_t>{2}));
  EXPECT_TRUE(program.ObjectAt(0)->IsVisible());
  EXPECT_EQ(program.Pass(), kpRunTime::kPassBreak);
  EXPECT_EQ(program.MainProcess()->GetCurrentLine(), 4);
  EXPECT_EQ(program.Describe(program.MainRecord()->AC()), "Number 10");
}

TEST(ObjectCommandPrograms, PlaceOnAHiddenObjectGoesOnAndOnAShownOneEndsTheSlice) {
  PlaygroundProgram program;
  World(program);
  ASSERT_EQ(program.Init(kTypes), 0);
  ASSERT_EQ(program.LoadMain({kNewBall, PlaceAt(5, 6), {kpCmdMoveObject, "1, 1"}, kShow, PlaceAt(7, 8),
                              {kpCmdMoveObject, "1, 1"}, {kpCmdHideObject}, {kpCmdHideObject},
                              {kpCmdMorphObject, "\"box.bmp\""}, {kpCmdGetLeftObject}}),
            0);
  // Pass 1 ends after SHOW, then PLACE, MOVE, HIDE (shown) and MORPH (hidden)
  // each end one; the second HIDE does not.
  EXPECT_EQ(LinesAfterPasses(program, 5), (std::vector<int32_t>{4, 5, 6, 7, 9}));
  // The sixth pass runs the remaining line and finishes the task, and with no other process left
  // the result is kPassDone.
  EXPECT_EQ(program.Pass(), kpRunTime::kPassDone);
  EXPECT_EQ(program.MainProcess(), nullptr);  // finished and removed
  // The object outlives the process that made it, so its picture and its visibility can still be
  // examined here. MORPH has changed the picture without showing the object again.
  const kpObject* ball = program.ObjectAt(0);
  EXPECT_EQ(ball->GetPictureName(), "box.bmp");
  EXPECT_FALSE(ball->IsVisible());
}

// DESTROY of a hidden object does not end the slice, so SHOW follows at once and finds the killed
// object. The AC keeps naming the object after the kill, which is how a later command can meet it.
TEST(ObjectCommandPrograms, AKilledObjectReportsTheErrorAndEndsThePass) {
  PlaygroundProgram program;
  World(program);
  ASSERT_EQ(program.Init(kTypes), 0);
  ASSERT_EQ(program.LoadMain({kNewBall, kDestroy, kShow}), 0);
  EXPECT_EQ(program.Run(), kpRunTime::kPassError);
  // Has to stop the test when it fails, since the next line looks inside the optional.
  ASSERT_TRUE(program.ReportedError().has_value());
  EXPECT_NE(program.ReportedError()->find("OBJECT IS DEAD!"), std::string::npos) << *program.ReportedError();
}

// Two squares of 10 by 10 at the same place, each type with its own click
// task; the click reaches the one in front.
TEST(ObjectCommandPrograms, BringFrontAndSendBackDecideWhichObjectAClickReaches) {
  PlaygroundProgram program;
  program.Picture("red.bmp", kptest::SolidRows(10, 10, 'R'));
  program.Picture("blue.bmp", kptest::SolidRows(10, 10, 'B'));
  // The third field of a type names its click task, so a click on red starts redclick and one on
  // blue starts blueclick. The task names are given to Init first and their lines are loaded
  // afterwards.
  ASSERT_EQ(program.Init({{"red", "red.bmp", "redclick", "none", 0, 0}, {"blue", "blue.bmp", "blueclick", "none", 0, 0}},
                         {"main", "redclick", "blueclick"}),
            0);
  ASSERT_EQ(program.LoadSub("redclick", {{kpCmdLoadNumber, "1"}}), 0);
  ASSERT_EQ(program.LoadSub("blueclick", {{kpCmdLoadNumber, "2"}}), 0);
  kptest::TaskBuilder main;
  // New objects go in front, so blue, made second, starts above red. Both squares cover (0, 0) to
  // (9, 9), which puts the click at (5, 5) inside both and leaves the stacking order to decide.
  kptest::AddLines(main, {{kpCmdConstructObject, "\"red\""}, kShow, {kpCmdConstructObject, "\"blue\""}, kShow});
  // The AC holds blue after the lines above, so red has to be loaded before it can be restacked.
  // The breakpoint stops the first run here, with both squares shown and red still at the back.
  main.Command(kpCmdLoadItemObjectGaggle, "0", 1);  // 4: the red square
  main.Command(kpCmdBringFrontObject);
  // COMPARE TYPE leaves the AC as it was, so red stays loaded for SEND-BACK. The line serves as a
  // place to stop once the restacking is done.
  main.Command(kpCmdCompareType, "object", 1);  // 6
  main.Command(kpCmdSendBackObject);
  main.Command(kpCmdCompareType, "object", 1);  // 8
  ASSERT_EQ(program.LoadMain(main), 0);

  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);
  // Kept as pointers because positions change: position 1 is blue now and red after the first
  // restack, while these go on naming the same squares.
  const kpObject* red = program.ObjectAt(0);
  const kpObject* blue = program.ObjectAt(1);
  // Which square a click at (5, 5) reaches: its click process starts, and
  // runs to its end in the passes that follow.
  const auto clicked = [&]() -> std::string {
    program.Click(5, 5);
    std::string which;
    // Both squares are looked at, so a click that reached the two would give "redblue" and fail. A
    // square counts while its click process exists, so the process of the click before must have
    // ended by then.
    if (red->GetClickProcess() != nullptr) which += "red";
    if (blue->GetClickProcess() != nullptr) which += "blue";
    return which;
  };
  EXPECT_EQ(clicked(), "blue");
  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);  // BRING-FRONT red
  EXPECT_EQ(program.ObjectAt(1), red);
  EXPECT_EQ(clicked(), "red");
  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);  // SEND-BACK red
  EXPECT_EQ(program.ObjectAt(0), red);
  EXPECT_EQ(clicked(), "blue");
}

}  // namespace
