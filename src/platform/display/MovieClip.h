#pragma once
// MovieClip: an image that shows a sequence of textures as frames at a
// frame rate (12 a second by default), on the animation clock: whoever owns
// the clock (the juggler) calls advanceTime with the frame time. It loops by
// default; a clip that does not loop stops on its last frame and calls its
// completion callback (it stays on the clock, to be played again). stop()
// pauses and returns to the first frame. Add it to the juggler to run it,
// take it off to hold it whatever it is doing.

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace platform::display {

class MovieClip : public Image, public Animatable {
 public:
  // A clip of `frames` (at least one, else null) shown `fps` times a second.
  static std::shared_ptr<MovieClip> create(std::vector<std::shared_ptr<Texture>> frames, double fps = 12);

  int numFrames() const { return int(frames_.size()); }
  // The frame shown, from 0.
  int currentFrame() const { return current_; }
  // Shows frame `index` (clamped to the frames) and moves the clip's time to its start.
  void setCurrentFrame(int index);
  // Frames a second; changing it keeps each frame's share of the run.
  double fps() const { return fps_; }
  void setFps(double fps);
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  bool isPlaying() const { return playing_; }
  void play();
  void pause() { playing_ = false; }
  // Pauses and goes back to the first frame.
  void stop();

  // Adds a frame at the end (or at `index`); `duration` in seconds (< 0: 1 / fps).
  void addFrame(std::shared_ptr<Texture> texture, double duration = -1);
  void addFrameAt(int index, std::shared_ptr<Texture> texture, double duration = -1);
  // Removes a frame (a clip keeps at least one).
  void removeFrameAt(int index);
  std::shared_ptr<Texture> frameTexture(int index) const;
  // How long frame `index` shows, in seconds.
  double frameDuration(int index) const;
  void setFrameDuration(int index, double seconds);

  // Seconds of one run through all frames, and how far into it the clip is.
  double totalTime() const;
  double currentTime() const { return time_; }
  // True when a clip that does not loop has reached its end.
  bool atEnd() const;

  // Called when a clip that does not loop reaches its end (once per run).
  void setOnComplete(std::function<void()> handler) { onComplete_ = std::move(handler); }

  // Moves the clip on by `seconds` of animation time while it plays.
  void advanceTime(double seconds) override;

  std::string className() const override { return "MovieClip"; }

 protected:
  MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps);

 private:
  struct Frame {
    std::shared_ptr<Texture> texture;
    double duration;
  };
  // Shows the frame under time_.
  void showTimeFrame();

  std::vector<Frame> frames_;
  double fps_;
  bool loop_ = true, playing_ = true;
  double time_ = 0;
  int current_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace platform::display
