/*
 * Plays textures with individual durations by keeping a position in seconds, time_, and deriving
 * the frame from it. advanceTime moves the position and showTimeFrame finds its frame;
 * setCurrentFrame works the other way, from index to time. Adding or removing a frame ends in
 * setCurrentFrame, so index, time and texture agree again. There is at least one frame throughout,
 * which the clamping to numFrames() - 1 relies on.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

std::shared_ptr<MovieClip> MovieClip::create(std::vector<std::shared_ptr<Texture>> frames, double fps) {
  // Has to come before construction, which reads the first frame to size the image.
  if (frames.empty() || !frames.front()) return nullptr;
  return std::shared_ptr<MovieClip>(new MovieClip(std::move(frames), fps));
}

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps)
    : Image(frames.front()), fps_(fps > 0 ? fps : 12) {
  for (auto& t : frames) frames_.push_back({std::move(t), 1.0 / fps_});
}

void MovieClip::setCurrentFrame(int index) {
  current_ = std::clamp(index, 0, numFrames() - 1);
  time_ = 0;
  for (int i = 0; i < current_; ++i) time_ += frames_[std::size_t(i)].duration;
  setTexture(frames_[std::size_t(current_)].texture);
}

void MovieClip::setFps(double fps) {
  if (!(fps > 0)) return;
  // Going from 12 to 24 gives 0.5: durations and position halve together, so the same frame stays
  // under time_.
  double factor = fps_ / fps;
  for (auto& f : frames_) f.duration *= factor;
  time_ *= factor;
  fps_ = fps;
}

void MovieClip::play() {
  // A clip that ran to its end starts over.
  if (atEnd()) setCurrentFrame(0);
  playing_ = true;
}

void MovieClip::stop() {
  playing_ = false;
  setCurrentFrame(0);
}

void MovieClip::addFrame(std::shared_ptr<Texture> texture, double duration) {
  addFrameAt(numFrames(), std::move(texture), duration);
}

void MovieClip::addFrameAt(int index, std::shared_ptr<Texture> texture, double duration) {
  if (!texture) return;
  index = std::clamp(index, 0, numFrames());
  frames_.insert(frames_.begin() + index, {std::move(texture), duration >= 0 ? duration : 1.0 / fps_});
  // An insertion at or before the shown frame pushes it one place on; following it keeps the same
  // picture up, though its time restarts.
  if (index <= current_ && numFrames() > 1) ++current_;
  setCurrentFrame(current_);
}

void MovieClip::removeFrameAt(int index) {
  if (numFrames() <= 1 || index < 0 || index >= numFrames()) return;
  frames_.erase(frames_.begin() + index);
  // If the shown frame itself goes, its successor takes over the index, or the clamp picks the new
  // last frame.
  if (index < current_) --current_;
  setCurrentFrame(current_);
}

std::shared_ptr<Texture> MovieClip::frameTexture(int index) const {
  return index >= 0 && index < numFrames() ? frames_[std::size_t(index)].texture : nullptr;
}

double MovieClip::frameDuration(int index) const {
  return index >= 0 && index < numFrames() ? frames_[std::size_t(index)].duration : 0;
}

void MovieClip::setFrameDuration(int index, double seconds) {
  if (index < 0 || index >= numFrames() || !(seconds >= 0)) return;
  frames_[std::size_t(index)].duration = seconds;
  showTimeFrame();
}

double MovieClip::totalTime() const {
  double t = 0;
  for (auto& f : frames_) t += f.duration;
  return t;
}

bool MovieClip::atEnd() const { return !loop_ && time_ >= totalTime(); }

void MovieClip::showTimeFrame() {
  double start = 0;
  int i = 0;
  // With durations 0.1, 0.2 and 0.3, time 0.15 gives frame 1. The last frame is not tested, so a
  // time equal to the total lands on it.
  for (; i < numFrames() - 1; ++i) {
    double end = start + frames_[std::size_t(i)].duration;
    if (time_ < end) break;
    start = end;
  }
  if (i != current_ || texture() != frames_[std::size_t(i)].texture) {
    current_ = i;
    setTexture(frames_[std::size_t(i)].texture);
  }
}

void MovieClip::advanceTime(double seconds) {
  if (!playing_ || !(seconds > 0)) return;
  double total = totalTime();
  // With a total of zero, fmod would give NaN.
  if (total <= 0) return;
  bool wasAtEnd = atEnd();
  time_ += seconds;
  if (loop_) {
    time_ = std::fmod(time_, total);
  } else if (time_ >= total) {
    time_ = total;
    playing_ = false;
  }
  showTimeFrame();
  // Called last, with playing_ already false, so the handler can call play() to start over.
  if (!wasAtEnd && atEnd() && onComplete_) onComplete_();
}

}  // namespace platform::display
