/*
 * Implements timers that store a creation stamp, a delay and a length, and derive the rest by
 * comparing these with a clock. Starting a timer stamps it through curtime and measuring it goes
 * through gettime, so a subclass can change the clock and keep the arithmetic.
 */
#include "game/core/cd_data.h"

#include <fmt/format.h>

#include "engine/time/time.h"
#include "game/core/rounding.h"

namespace corvel {

const CDData CDData::One(1, 0);
const CDData CDData::Zero(0, 0);
const CDData CDData::Min(-1, 0);

float CDData::progress() const {
  int32_t elapsed = curLength();
  if (elapsed >= _len) return 1;
  return static_cast<float>(elapsed) / static_cast<float>(_len);
}

CDData& CDData::Set(int32_t len, int32_t start) {
  _start = start;
  _creat = curtime();
  _len = len;
  return *this;
}

namespace {
// The product is taken in float, so 0.0125 s is 12.5 ms and rounds to the even 12.
int32_t SecondsToMs(float seconds) { return RoundToInt(seconds * 1000.0f); }
}  // namespace

CDData& CDData::SetF(float len, float start) { return Set(SecondsToMs(len), SecondsToMs(start)); }

void CDData::SetLenOnly(float seconds) { _len = SecondsToMs(seconds); }

CDData& CDData::SetCDData(const CDData& other) {
  _start = other._start;
  _creat = other._creat;
  _len = other._len;
  return *this;
}

CDData& CDData::Reset(int32_t off) {
  _creat = curtime() + off;
  return *this;
}

CDData& CDData::Clear() {
  // Back-dates the stamp so that endTime equals the current clock: at 1000, with a delay of 200
  // and a length of 300, it becomes 500.
  _creat = curtime() - _start - _len;
  return *this;
}

std::string CDData::ToString() const {
  return fmt::format("({},{},{},{})", _start, _len, curLength(), IsComplete() ? "True" : "False");
}

int32_t CDDataRender::render_time() {
  return RoundToInt(engine::Time::realtimeSinceStartup() * 1000);
}

int32_t CDDataScale::gettime() const {
  if (_scale == 1000) return time;
  // Only the time since the stamp is scaled: with scale 500, a stamp of 1000 and the clock at
  // 3000, extra is -1000 and the result 2000.
  double extra =
      (static_cast<double>(_scale) - 1000) * (static_cast<double>(time) - _creat) * 0.001;
  return time + RoundToInt(extra);
}

}  // namespace corvel
