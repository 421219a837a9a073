#pragma once
// Frame pacing: how often the window draws.
//
// FrameActivity is what the engine's systems report while a frame runs (main thread):
// what moved and when something will change next. FramePacer turns that, frame by frame,
// into the rate of the next frames:
//
//   Full      60 fps: input, an animation that is not a rest pose, a tween, an ad showing,
//             a play scene, and for kHoldSeconds after the last of these;
//   Half      30 fps: only rest motion runs (an animator's idle breathing);
//   OnChange  nothing moves: no frame until input or a wake-up (a routine's wait ending,
//             the clock's next minute, the ad network's answer).
//
// The front end waits between frames accordingly and passes the real time that went by
// as the frame's dt, so game time stays right at any rate.

#include <limits>
#include <set>

namespace Engine {

class FrameActivity {
public:
    enum class Motion { None, Rest, Full };  // ordered: a frame keeps the highest reported

    // Something moved this frame (Rest: only a rest motion such as breathing).
    static void Note(Motion motion);
    // Something will change in `seconds` of game time (0: next frame) without other cause.
    static void WakeIn(double seconds);

    struct Report {
        Motion motion = Motion::None;
        double wakeIn = std::numeric_limits<double>::infinity();
    };
    // What this frame reported; starts the next report empty.
    static Report Take();

    // Play scenes (build indices) always draw at the full rate; the game names them.
    static void SetPlayScenes(std::set<int> indices);
    static bool IsPlayScene(int index);

private:
    static Report report_;
    static std::set<int> playScenes_;
};

class FramePacer {
public:
    enum class Rate { Full, Half, OnChange };
    static constexpr double kHoldSeconds = 3.0;  // full rate kept after the last activity
    static constexpr double kFullInterval = 1.0 / 60.0, kHalfInterval = 1.0 / 30.0;

    struct Frame {
        bool input = false;      // an input event (or a window event) came before this frame
        bool adShowing = false;  // a full-screen ad is up
        bool playScene = false;  // the scene is played (mini-games, the world)
        FrameActivity::Report activity;
    };

    // After each frame at time `now` (seconds, any steady origin): the rate from now on.
    Rate Update(double now, const Frame& frame);
    Rate Current() const { return rate_; }
    // Seconds until the next frame at the current rate (infinity: only on a wake-up).
    double Interval() const;
    // Seconds from the last frame to the next wake-up it asked for (infinity: none).
    double WakeIn() const { return wakeIn_; }
    // Starts over at the full rate (a window shown again).
    void Reset(double now);

private:
    Rate rate_ = Rate::Full;
    double lastActive_ = -std::numeric_limits<double>::infinity();
    bool started_ = false;
    double wakeIn_ = std::numeric_limits<double>::infinity();
};

}  // namespace Engine
