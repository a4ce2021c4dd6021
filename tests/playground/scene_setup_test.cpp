// kpScene set-up: pictures from the folders (order, first folder wins, case),
// object types and the records that are dropped, names-only set-up, ids that
// go stale with a new set-up, a scene without a window, and the factory's
// object-type and picture operands looking up the real scene.
#include "playground/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/command_factory.h"
#include "engine/data.h"
#include "engine/string_table.h"
#include "playground/object_type.h"
#include "playground/picture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using kptest::SceneFixture;
using kptest::SceneType;

// Lists the names by picture index, so comparing the result checks the order too. GetPictureName
// returns null outside the range; the loop stays inside it, which is what allows the dereference.
std::vector<std::string> PictureNames(kpScene& scene) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < scene.PictureCount(); ++i) names.push_back(*scene.GetPictureName(i));
  return names;
}

TEST(SceneSetup, PicturesComeInFolderThenByteOrderAndTheFirstFolderWins) {
  SceneFixture f(40, 30);
  // This bird is 3 by 3 and the second folder's is 2 by 2, so the width tells which file was kept.
  f.Picture("bird.bmp", kptest::SolidRows(3, 3, 'R'));
  f.Picture("Zebra.BMP", kptest::SolidRows(1, 1, 'R'));
  f.Picture("apple.bmp", kptest::SolidRows(1, 1, 'R'));
  // Three entries that must not be listed: another extension, a name that lacks the dot, and a
  // directory named like a picture.
  f.Folder().Write("notes.txt", "not a picture");
  f.Folder().Write("bmp", "no extension");
  std::filesystem::create_directory(f.Folder().Path("folder.bmp"));
  kptest::TempFolder second;
  second.Write("BIRD.BMP", kptest::PictureFile(kptest::SolidRows(2, 2, 'G')));
  second.Write("cat.bmp", kptest::PictureFile(kptest::SolidRows(2, 2, 'G')));

  ASSERT_EQ(f.Init({}, {"main"}, {second.path()}), 0);
  kpScene& scene = f.Scene();
  // The sorting sees the names as they are on disk, where 'Z' comes before 'a' in byte order; the
  // listed names are lower-cased. The second folder's pictures follow the first folder's, so the
  // cat comes last, and its BIRD.BMP is dropped because that name, ignoring case, is taken.
  EXPECT_EQ(PictureNames(scene), (std::vector<std::string>{"zebra.bmp", "apple.bmp", "bird.bmp", "cat.bmp"}));
  // The bird of the first folder: 3 by 3.
  EXPECT_EQ(scene.GetPicture(scene.FindPicture("bird.bmp"))->Width(), 3);
  EXPECT_EQ(scene.FindPicture("Cat.BMP"), 3);
  EXPECT_EQ(scene.FindPicture("CAT.bmp"), scene.FindPicture("cat.bmp"));
  EXPECT_EQ(scene.FindPicture("dog.bmp"), -1);
  EXPECT_EQ(scene.GetPictureName(4), nullptr);
  EXPECT_EQ(scene.GetPictureName(-1), nullptr);
}

TEST(SceneSetup, ObjectTypesWithoutTheirPictureAreDropped) {
  SceneFixture f(40, 30);
  f.Picture("cat.bmp", kptest::SolidRows(2, 2, 'R'));
  f.Picture("dog.bmp", kptest::SolidRows(2, 2, 'R'));
  // The ghost's picture does not exist, so its record is dropped and the dog moves up: the third
  // record becomes type 1. Type numbers are therefore not record positions.
  ASSERT_EQ(f.Init({{"Cat", "CAT.BMP", "purr", "none", 5, 6},
                    {"ghost", "ghost.bmp"},
                    {"dog", "dog.bmp", "missing", "purr", -3, 4}},
                   {"main", "purr"}),
            0);
  kpScene& scene = f.Scene();
  ASSERT_EQ(scene.ObjectTypeCount(), 2);
  EXPECT_EQ(*scene.GetObjectTypeName(0), "cat");
  EXPECT_EQ(*scene.GetObjectTypeName(1), "dog");
  EXPECT_EQ(scene.GetObjectTypeName(2), nullptr);
  EXPECT_EQ(scene.FindObjectType("CAT"), 0);
  EXPECT_EQ(scene.FindObjectType("Dog"), 1);
  EXPECT_EQ(scene.FindObjectType("ghost"), -1);

  const kpObjectType* cat = scene.GetObjectType(0);
  const kpObjectType* dog = scene.GetObjectType(1);
  const int32_t purr = f.RunTime().FindTask("purr");
  // Must hold before the comparisons below: with -1 for a missing task, the click checks could
  // agree without any task having been found.
  ASSERT_GE(purr, 0);
  EXPECT_EQ(cat->GetClickTask(), purr);
  EXPECT_EQ(cat->GetCtrlClickTask(), -1);
  // A task name that is not found gives -1, the same as "none", and does not cost the type its
  // place in the list.
  EXPECT_EQ(dog->GetClickTask(), -1);
  EXPECT_EQ(dog->GetCtrlClickTask(), purr);
  // The type points to the scene's own picture object, not to a copy.
  EXPECT_EQ(cat->GetPicture(), scene.GetPicture(scene.FindPicture("cat.bmp")));
  EXPECT_EQ(dog->GetX(), -3);
  EXPECT_EQ(dog->GetY(), 4);
}

TEST(SceneSetup, NamesOnlyAndUnreadablePictures) {
  SceneFixture f(40, 30);
  f.Picture("cat.bmp", kptest::SolidRows(2, 2, 'R'));
  f.Folder().Write("broken.bmp", "BM and nothing else");
  // The final 1 asks for names only: the broken file raises no message box, pictures have no size
  // or colour DC, and a type is kept if its picture's name is listed.
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}, {"main"}, {}, 1), 0);
  kpScene& scene = f.Scene();
  ASSERT_EQ(PictureNames(scene), (std::vector<std::string>{"broken.bmp", "cat.bmp"}));
  const kpPicture* named = scene.GetPicture(1);
  EXPECT_TRUE(named->IsNamesOnly());
  EXPECT_EQ(named->Width(), 0);
  EXPECT_EQ(named->ColorDC(), nullptr);
  EXPECT_EQ(scene.FindObjectType("cat"), 0);
  EXPECT_TRUE(f.Boxes().Calls().empty());

  // Loaded for real, the broken file is still listed, as a picture of 0 by 0.
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  EXPECT_EQ(PictureNames(f.Scene()), (std::vector<std::string>{"broken.bmp", "cat.bmp"}));
  EXPECT_EQ(f.Scene().GetPicture(0)->Width(), 0);
  EXPECT_EQ(f.Scene().GetPicture(1)->Width(), 2);
  EXPECT_FALSE(f.Boxes().Calls().empty());
}

TEST(SceneSetup, ObjectIdsGoStaleWithANewSetUpAndAreNeverReused) {
  SceneFixture f(40, 30);
  f.Picture("cat.bmp", kptest::SolidRows(2, 2, 'R'));
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  kpScene& scene = f.Scene();
  kpObject* first = scene.NewObject(0);
  kpObject* second = scene.NewObject(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The ids are copied out because the next set-up discards the objects; after it, the old
  // pointers must not be followed.
  const int32_t first_id = first->GetId();
  const int32_t second_id = second->GetId();
  EXPECT_NE(first_id, 0);
  EXPECT_NE(first_id, second_id);
  EXPECT_EQ(scene.FindObject(first_id), first);
  EXPECT_EQ(scene.FindObject(second_id), second);
  EXPECT_EQ(scene.FindObject(0), nullptr);
  // There is one type, so both 1 and -1 lie outside the range and give no object.
  EXPECT_EQ(scene.NewObject(1), nullptr);
  EXPECT_EQ(scene.NewObject(-1), nullptr);

  // The set-up empties the same scene object, so the reference taken above remains usable. Old ids
  // find nothing, and the new object's id differs from both.
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  EXPECT_EQ(scene.CountObjects(), 0);
  EXPECT_EQ(scene.FindObject(first_id), nullptr);
  EXPECT_EQ(scene.FindObject(second_id), nullptr);
  kpObject* third = scene.NewObject(0);
  EXPECT_NE(third->GetId(), first_id);
  EXPECT_NE(third->GetId(), second_id);

  const int32_t third_id = third->GetId();
  scene.CleanUp();
  EXPECT_EQ(scene.FindObject(third_id), nullptr);
  EXPECT_EQ(scene.CountObjects(), 0);
  EXPECT_EQ(scene.GetObjectAt(0), nullptr);
  EXPECT_EQ(scene.PictureCount(), 0);
  EXPECT_FALSE(scene.IsInitialised());
  EXPECT_EQ(scene.NewObject(0), nullptr);
  // A cleaned-up scene draws nothing and takes no clicks.
  platform::Rect untouched{1, 2, 3, 4};
  // A refused draw returns 0 and does not write the rectangle, so a caller must check the result
  // before using it.
  EXPECT_EQ(scene.Draw(f.Window(), &untouched, 0), 0);
  EXPECT_EQ(untouched, (platform::Rect{1, 2, 3, 4}));
  scene.DoClick(0, 0, 0);
}

// Negative sizes make the fixture go without a window. The scene still counts as set up, so unlike
// after a clean-up Draw returns 1, with an empty rectangle.
TEST(SceneSetup, WithoutAWindowThePlaygroundIsZeroByZero) {
  SceneFixture f(-1, -1);
  f.Picture("cat.bmp", kptest::SolidRows(2, 2, 'R'));
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  kpScene& scene = f.Scene();
  EXPECT_EQ(scene.GetClientRect(), (platform::Rect{}));
  kpObject* cat = f.Show("cat", 0, 0);
  ASSERT_NE(cat, nullptr);
  // These four calls have no result to check; they must simply get through without a window to
  // work on.
  scene.SetBackground(0);
  scene.ImprintObject(cat);
  scene.PlacePlayground(10, 10);
  scene.ResizePlayground(100, 100);
  platform::Rect drawn;
  EXPECT_EQ(scene.Draw(nullptr, &drawn, 0), 1);
  EXPECT_EQ(drawn, (platform::Rect{}));
  EXPECT_EQ(scene.Draw(nullptr, &drawn, 1), 1);
  EXPECT_EQ(drawn, (platform::Rect{}));
  // Starting from 9 shows that zeros are really written. The place and size asked for above do not
  // come back as pending values.
  platform::Size size{9, 9};
  scene.GetPlaygroundSize(&size);
  EXPECT_EQ(size, (platform::Size{}));
  platform::Point place{9, 9};
  scene.GetPlaygroundPlace(&place);
  EXPECT_EQ(place, (platform::Point{}));
  scene.DoClick(0, 0, 0);
}

// The factory's object-type and picture operands look the names up in the scene.
class SceneOperands : public ::testing::Test {
 protected:
  // The type "Tabby" is named differently from its picture, so a lookup that confused type names
  // with picture names would show up. Tabby is type 0 and rex type 1; cat.bmp is picture 0 and
  // dog.bmp picture 1.
  SceneOperands() : f_(40, 30) {
    f_.Picture("cat.bmp", kptest::SolidRows(2, 2, 'R'));
    f_.Picture("dog.bmp", kptest::SolidRows(2, 2, 'R'));
    EXPECT_EQ(f_.Init({{"Tabby", "cat.bmp"}, {"rex", "dog.bmp"}}), 0);
  }
  kpCommandFactory& Factory() { return f_.RunTime().GetCommandFactory(); }
  SceneFixture f_;
};

TEST_F(SceneOperands, ParseObjectTypeFindsTheScenesTypes) {
  struct Case {
    const char* text;
    int32_t result;
    int32_t index;
  };
  // The quotes are required: a bare rex gives -2, just like an unknown name. The index of -1 in
  // the failing rows is not compared, as the cell is checked after a success.
  for (const Case& c : std::vector<Case>{{"\"rex\"", 0, 1}, {"\"TABBY\"", 0, 0}, {"\"ghost\"", -2, -1},
                                         {"rex", -2, -1}}) {
    SCOPED_TRACE(c.text);
    kpData cell;
    int32_t cursor = 0;
    EXPECT_EQ(Factory().ParseObjectType(nullptr, c.text, &cell, &cursor), c.result);
    if (c.result == 0) {
      EXPECT_EQ(cell, kpData(kpTypeObjectType, c.index, 0, 1));
    }
  }
}

TEST_F(SceneOperands, ParseObjectOperandTakesAQuotedTypeName) {
  kpData cell;
  int32_t cursor = 0;
  EXPECT_EQ(Factory().ParseObjectOperand(nullptr, "\"Rex\"", &cell, &cursor), 0);
  EXPECT_EQ(cell, kpData(kpTypeObjectType, 1, 0, 1));
  // The cursor is both input and output, so it is set back to the start before the next text is
  // parsed.
  cursor = 0;
  // "cat" is the stem of a picture's name but no type's name, so it is not found.
  EXPECT_EQ(Factory().ParseObjectOperand(nullptr, "\"cat\"", &cell, &cursor), -2);
}

TEST_F(SceneOperands, ParsePictureKeepsTheScenesPictureIndex) {
  kpData cell;
  int32_t cursor = 0;
  EXPECT_EQ(Factory().ParsePicture(nullptr, "\"DOG.bmp\"", &cell, &cursor), 0);
  EXPECT_EQ(cell.GetType(), kpTypeString);
  // The cell carries both forms: the number is the picture's index, found whatever the case, and
  // the text keeps the spelling of the operand.
  EXPECT_EQ(cell.GetNumber(), 1);
  ASSERT_NE(cell.GetText(), nullptr);
  EXPECT_EQ(*cell.GetText(), "DOG.bmp");
  cursor = 0;
  EXPECT_EQ(Factory().ParsePicture(nullptr, "\"bird.bmp\"", &cell, &cursor), -2);
}

}  // namespace
