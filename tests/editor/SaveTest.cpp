// Saving writes a file the loader reads back as the same scene, and the same bytes again.
#include "tests/editor/EditorFixture.h"

namespace editortest {
namespace {

// The parameter is a scene name without folder or extension.
struct SaveTest : EditorFixture, ::testing::WithParamInterface<std::string> {};

// Writes the scene, loads that file, and writes it again. Equal live values show that nothing was
// lost, and equal bytes show that the written form is stable. Whether it also matches the shipped
// file is left to the next test.
TEST_P(SaveTest, SaveLoadSaveIsByteIdentical) {
  Open(GetParam());
  const engine::Value original = Live();
  // An edit makes the save write; it is undone, so the document is the shipped scene.
  editor::SceneDocument& d = session->document();
  ASSERT_TRUE(d.Rename({0}, "Renamed"));
  ASSERT_TRUE(d.Undo());
  std::string error;
  // Two files, so the second save is compared with the first and not with itself.
  const std::string first = dir + "/first.json", second = dir + "/second.json";
  ASSERT_TRUE(d.SaveAs(first, error)) << error;

  // From here on the document is asked from the session again, so the test does not depend on `d`
  // staying valid across OpenFile().
  ASSERT_TRUE(session->OpenFile(first, error)) << error;
  EXPECT_EQ(Live(), original) << "the saved file loads as another scene";
  ASSERT_TRUE(session->document().SaveAs(second, error)) << error;
  EXPECT_EQ(ReadAll(second), ReadAll(first));
}

// Works on a copy in the test's folder so that Save() cannot touch the shipped asset. With no edit
// made, Save() must still report success and leave every byte as it was.
TEST_P(SaveTest, AnUnchangedSceneSavesByteIdentical) {
  const std::string copy = dir + "/" + GetParam() + ".json";
  std::filesystem::copy_file(Assets() + "/scenes/" + GetParam() + ".json", copy);
  std::string error;
  ASSERT_TRUE(session->OpenFile(copy, error)) << error;
  ASSERT_TRUE(session->document().Save(error)) << error;
  EXPECT_EQ(ReadAll(copy), ReadAll(Assets() + "/scenes/" + GetParam() + ".json"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, SaveTest, ::testing::ValuesIn(ShippedScenes()));

TEST_F(EditorFixture, AnEditSurvivesSaveAndLoad) {
  const std::string copy = dir + "/Menu.json";
  std::filesystem::copy_file(Assets() + "/scenes/Menu.json", copy);
  std::string error;
  ASSERT_TRUE(session->OpenFile(copy, error)) << error;
  editor::SceneDocument& d = session->document();
  ASSERT_TRUE(d.SetTransform({0}, "position", {4, 5, 6}));
  // Taken before the save, so it holds the edited preview that the reloaded file has to reproduce.
  const engine::Value edited = Live();
  ASSERT_TRUE(d.Save(error)) << error;
  EXPECT_FALSE(d.dirty());
  ASSERT_TRUE(session->OpenFile(copy, error)) << error;
  EXPECT_EQ(Live(), edited);
  EXPECT_EQ((*session->document().Node({0}))["transform"]["position"], (engine::Value{4, 5, 6}));
}

TEST_F(EditorFixture, AFileChangedOnDiskIsReloadedOnRequest) {
  const std::string copy = dir + "/Menu.json";
  std::filesystem::copy_file(Assets() + "/scenes/Menu.json", copy);
  std::string error;
  ASSERT_TRUE(session->OpenFile(copy, error)) << error;
  editor::SceneDocument& d = session->document();
  EXPECT_FALSE(d.ChangedOnDisk());
  // A copy of the document's value: the added object reaches the open scene only through the file
  // and Reload().
  engine::Value doc = d.doc();
  doc["objects"].push_back({{"name", "AddedOutside"}});
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // file time is read below.
  std::ofstream(copy) << doc.dump(2);
  // The write can fall into the same clock tick as the load on file systems with coarse times.
  // Moving the time two seconds ahead makes the change visible regardless.
  std::filesystem::last_write_time(copy, std::filesystem::last_write_time(copy) + std::chrono::seconds(2));
  EXPECT_TRUE(d.ChangedOnDisk());
  ASSERT_TRUE(d.Reload(error)) << error;
  EXPECT_FALSE(d.ChangedOnDisk());
  EXPECT_NE(rt->FindByPath("AddedOutside"), nullptr) << "the preview shows the old file";
  ASSERT_TRUE(d.Undo()) << "a reload is undoable";
  EXPECT_EQ(rt->FindByPath("AddedOutside"), nullptr);

  std::ofstream(copy) << "{ not json";
  EXPECT_FALSE(d.Reload(error));
  EXPECT_NE(error.find("Menu.json"), std::string::npos) << error;
  // `doc` still has the added object while the undo above took it out of the scene, so with n
  // shipped roots `doc` has n + 1 and the open scene must have n.
  EXPECT_EQ(d.ChildCount({}), static_cast<int>(doc["objects"].size()) - 1) << "a failed reload lost the open scene";
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

// The generated level is never saved over (the generator would undo the edits); saved
// under a name of its own it is a plain scene.
TEST_F(EditorFixture, AGeneratedSceneIsSavedOnlyUnderANameOfItsOwn) {
  // The copy keeps the contents of the generated scene, and the assertion on generated() below
  // confirms that the document still recognises it as such.
  const std::string copy = dir + "/f1.json";
  std::filesystem::copy_file(Assets() + "/scenes/f1.json", copy);
  std::string error;
  ASSERT_TRUE(session->OpenFile(copy, error)) << error;
  editor::SceneDocument& d = session->document();
  ASSERT_TRUE(d.generated());
  ASSERT_TRUE(d.SetTransform({0}, "position", {0, 1, 0}));
  EXPECT_FALSE(d.Save(error));
  EXPECT_NE(error.find("generated"), std::string::npos) << error;
  // The refusal has to come before anything is written, so the file is still byte for byte the
  // shipped one.
  EXPECT_EQ(ReadAll(copy), ReadAll(Assets() + "/scenes/f1.json"));

  ASSERT_TRUE(d.SaveAs(dir + "/tuned.json", error)) << error;
  // Checked twice: on the open document right after SaveAs(), then on the file loaded afresh,
  // which shows that the mark is gone from disk as well.
  EXPECT_FALSE(d.generated());
  ASSERT_TRUE(session->OpenFile(dir + "/tuned.json", error)) << error;
  EXPECT_FALSE(session->document().generated());
  EXPECT_EQ((*session->document().Node({0}))["transform"]["position"], (engine::Value{0, 1, 0}));
}

// Scene names from the editor's field never leave the scenes folder.
TEST_F(EditorFixture, SaveAsTakesPlainSceneNamesOnly) {
  Open("Menu");
  // An empty name, a parent folder, a subfolder, a space and a dot are each refused. `error` is
  // new in each pass, so a message cannot be left over from the name before.
  for (const char* bad : {"", "../escape", "a/b", "sp ace", "dot.json"}) {
    std::string error;
    EXPECT_FALSE(session->SaveAs(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace editortest
