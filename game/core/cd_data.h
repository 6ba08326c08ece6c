#pragma once

#include <cstdint>
#include <string>

namespace corvel {

// A timer in whole milliseconds on the shared battle clock: a delay (start) and then a running
// phase of a length; a negative length never completes. A plain value; copy it freely.
class CDData {
 public:
  // The shared battle clock: milliseconds of scaled time, advanced once per frame by the shared
  // object pooler and never reset.
  static inline int32_t time = 0;
  // Ready-made timers of length 1, 0 and -1 (never completes), started at 0 with no delay.
  static const CDData One;
  static const CDData Zero;
  static const CDData Min;

  explicit CDData(int32_t len = 0, int32_t start = 0) : _start(start), _len(len) {}
  virtual ~CDData() = default;
  CDData(const CDData&) = default;
  CDData& operator=(const CDData&) = default;

  // The clock read when the timer is started, and the one it is measured against.
  virtual int32_t curtime() const { return time; }
  virtual int32_t gettime() const { return time; }

  int32_t start() const { return _start; }
  int32_t length() const { return _len; }
  int32_t creat() const { return _creat; }
  int32_t runTime() const { return _creat + _start; }
  int32_t endTime() const { return _creat + _start + _len; }
  // Time into the running phase; negative while the delay runs.
  int32_t curLength() const { return gettime() - _creat - _start; }
  int32_t remindTime() const { return endTime() - gettime(); }
  // 1 once the length has passed, else curLength / length (negative during the delay).
  float progress() const;
  bool IsRuning() const { return gettime() >= runTime(); }
  bool IsComplete() const { return _len >= 0 && gettime() >= endTime(); }

  // Starts the timer now.
  CDData& Set(int32_t len, int32_t start = 0);
  // As Set, in seconds (each rounded to the nearest millisecond).
  CDData& SetF(float len, float start = 0);
  void SetLenOnly(float seconds);
  void SetLenOnly(int32_t ms) { _len = ms; }
  CDData& SetCDData(const CDData& other);
  void AddLen(int32_t ms) { _len += ms; }
  // Restarts now, shifted by off milliseconds.
  CDData& Reset(int32_t off = 0);
  // Starts the next period exactly where this one ended.
  void AddRunLength() { _creat += _len; }
  // Makes the timer read as complete at once.
  CDData& Clear();

  bool Equals(const CDData& other) const {
    return _start == other._start && _len == other._len && _creat == other._creat;
  }
  // Same delay and length, started at 0.
  CDData Clone() const { return CDData(_len, _start); }
  // "(start,len,curLength,True|False)".
  std::string ToString() const;

 protected:
  int32_t _creat = 0;
  int32_t _start = 0;
  int32_t _len = 0;
};

// A timer on real time (milliseconds since start-up), which runs while the game is paused.
class CDDataRender : public CDData {
 public:
  using CDData::CDData;
  static int32_t render_time();
  int32_t curtime() const override { return render_time(); }
  int32_t gettime() const override { return render_time(); }
};

// A timer that runs at scale/1000 of the battle clock's speed from the moment it was started.
class CDDataScale : public CDData {
 public:
  explicit CDDataScale(int32_t scale, int32_t len = 0, int32_t start = 0)
      : CDData(len, start), _scale(scale) {}
  int32_t scale() const { return _scale; }
  int32_t gettime() const override;

 private:
  int32_t _scale;
};

// Maps a timer's progress onto the range from start to end, clamped to both ends. It holds its
// own timer, of the kind given (CDSlider slider(CDDataRender(500), 0, 1) runs on real time).
template <class Timer = CDData>
class CDSlider {
 public:
  Timer cd;
  float start = 0;
  float end = 1;

  CDSlider() = default;
  CDSlider(const Timer& cd_, float start_, float end_) : cd(cd_), start(start_), end(end_) {}
  float value() const {
    float t = cd.progress();
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return start + (end - start) * t;
  }
};

}  // namespace corvel
