#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

class Ball;
class Checkpoint;

// Plays the game by itself: opens the first level from the map through the map's own
// open command, then rolls the ball along each segment's AutopilotRoute with Ball.Move
// and Ball.Jump until the last gate brings the game back to build index 0. Lives on an
// object kept across scene loads. A segment it cannot finish (killed, out of time,
// stuck) ends the run as failed, naming the segment.
class Autopilot : public engine::Component {
  TILTRUN_COMPONENT(Autopilot)
 public:
  struct Gate {
    std::string level;
    float clock = 0;
    int offScreenFrames = 0;  // frames of play in that level with the ball out of the main camera's view
  };
  enum class Outcome { Playing, Finished, Failed };

  // Quit the program when the run ends (headless runs).
  bool quitWhenDone = false;
  float steerGain = 0.9f;
  // Seconds in the menu before the autopilot opens the level itself (a map without nodes).
  float menuPatience = 3.f;
  // Game seconds between log lines of the ball's position and speed (0: none).
  float logEvery = 0.f;

  Outcome outcome() const { return m_outcome; }
  const std::string& failure() const { return m_failure; }
  const std::vector<Gate>& gates() const { return m_gates; }
  // One JSON line per level whose gate was reached: level, clock, timeLeft, finalized,
  // ballOffScreen (frames of that level's play with the ball out of the camera's view).
  std::vector<std::string> ResultLines() const;
  // The line of one level: its name, the clock at its gate, and its stored result.
  static std::string GateLine(const std::string& level, float clock, int offScreenFrames = 0);
  // Game seconds played in levels (the clock of the run, not the wall).
  double playedSeconds() const { return m_played; }

  // The running autopilot, if any.
  static Autopilot* Current();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  int m_offScreenFrames = 0;  // since the last gate
  void WatchTheBallOnScreen(const Ball& ball);
  void Checkpoint_OnPlayerEnter(Checkpoint* checkpoint);
  void Scene_OnLoaded(engine::Scene scene, int mode);
  void InMenu();
  void Drive();
  void Fail(const std::string& why);
  void Finish();
  std::string SegmentName() const;

  Outcome m_outcome = Outcome::Playing;
  std::string m_failure;
  std::vector<Gate> m_gates;
  bool m_enteredLevel = false;
  bool m_lastGateReached = false;
  bool m_menuHopDone = false;
  float m_menuTime = 0;
  double m_played = 0;
  int m_sceneKey = -1;

  engine::Handle<Checkpoint> m_checkpoint;
  size_t m_index = 0;
  double m_segmentTime = 0;
  float m_logTimer = 0;
  engine::Vec3 m_followLast{0.f};
  bool m_followValid = false;
};

}  // namespace game
