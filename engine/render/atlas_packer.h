#pragma once

#include <vector>

namespace engine {

// Places rectangles into a fixed-size page without overlap (skyline, lowest fit first).
// Coordinates are pixels from the top-left corner.
class AtlasPacker {
 public:
  void Reset(int width, int height);
  // False, leaving the page unchanged, when the rectangle does not fit anywhere.
  bool Insert(int width, int height, int& x, int& y);
  int width() const { return width_; }
  int height() const { return height_; }
  // Lowest row in use (the first free row below everything placed).
  int usedHeight() const;

 private:
  struct Segment {
    int x, y, width;
  };
  std::vector<Segment> skyline_;
  int width_ = 0;
  int height_ = 0;
};

struct PackItem {
  int width = 0, height = 0;
  int x = -1, y = -1;  // set by PackAll
};

// Packs every item into the smallest power-of-two page, starting at minSize wide and tall and
// growing up to maxSize, tallest items first. Returns false when they do not fit in maxSize.
bool PackAll(std::vector<PackItem>& items, int minSize, int maxSize, int& pageWidth,
             int& pageHeight, int reserveRows = 0);

}  // namespace engine
