/*
 * Finds places for rectangles by tracking a skyline, the lower edge of what is placed in each
 * column range, with y growing downwards. Insert tries a rectangle at the left end of each segment
 * and then rebuilds the skyline around the chosen spot. PackAll runs a whole set through it,
 * starting again on a larger page until everything fits.
 */
#include "engine/render/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace engine {

// One segment at row 0 spans the page; Insert keeps the segments sorted by x and covering the full
// width without gaps.
void AtlasPacker::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  skyline_.assign(1, {0, 0, width});
}

int AtlasPacker::usedHeight() const {
  int used = 0;
  for (const Segment& s : skyline_) used = std::max(used, s.y);
  return used;
}

bool AtlasPacker::Insert(int width, int height, int& outX, int& outY) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return false;
  int bestIndex = -1, bestY = 0, bestWaste = 0;
  for (size_t i = 0; i < skyline_.size(); ++i) {
    int x = skyline_[i].x;
    // Segments run left to right, so every later start would overrun the page too.
    if (x + width > width_) break;
    // The rectangle rests on the highest segment it spans.
    int y = 0, spanned = 0;
    for (size_t j = i; j < skyline_.size() && spanned < width; ++j) {
      y = std::max(y, skyline_[j].y);
      spanned += skyline_[j].width;
    }
    if (y + height > height_) continue;
    int waste = 0;
    spanned = 0;
    for (size_t j = i; j < skyline_.size() && spanned < width; ++j) {
      int w = std::min(skyline_[j].width, width - spanned);
      // Counts the free pixels sealed off above the rectangle. Over segments of width 4 at row 2
      // and width 6 at row 0, a 6 wide rectangle at x 0 rests on row 2 and wastes 4; at x 4 it
      // rests on row 0 and wins.
      waste += (y - skyline_[j].y) * w;
      spanned += skyline_[j].width;
    }
    if (bestIndex < 0 || y < bestY || (y == bestY && waste < bestWaste)) {
      bestIndex = static_cast<int>(i);
      bestY = y;
      bestWaste = waste;
    }
  }
  if (bestIndex < 0) return false;
  outX = skyline_[bestIndex].x;
  outY = bestY;

  // Replace the covered part of the skyline with the rectangle's bottom edge.
  Segment placed{outX, bestY + height, width};
  std::vector<Segment> next;
  next.reserve(skyline_.size() + 2);
  for (size_t i = 0; i < static_cast<size_t>(bestIndex); ++i) next.push_back(skyline_[i]);
  next.push_back(placed);
  int right = outX + width;
  for (size_t i = bestIndex; i < skyline_.size(); ++i) {
    Segment s = skyline_[i];
    int end = s.x + s.width;
    if (end <= right) continue;
    // Only the uncovered right part survives: a segment over 4 to 10 under a rectangle ending at 6
    // becomes 6 to 10.
    if (s.x < right) {
      s.width = end - right;
      s.x = right;
    }
    next.push_back(s);
  }
  // Merge neighbours at the same height.
  skyline_.clear();
  for (const Segment& s : next) {
    if (!skyline_.empty() && skyline_.back().y == s.y) {
      skyline_.back().width += s.width;
    } else {
      skyline_.push_back(s);
    }
  }
  return true;
}

bool PackAll(std::vector<PackItem>& items, int minSize, int maxSize, int& pageWidth,
             int& pageHeight, int reserveRows) {
  // Sorts indices rather than items, because callers find their results by the original positions.
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].height != items[b].height) return items[a].height > items[b].height;
    return items[a].width > items[b].width;
  });
  int w = minSize, h = minSize;
  AtlasPacker packer;
  while (w <= maxSize && h <= maxSize) {
    packer.Reset(w, h);
    bool fits = true;
    for (size_t index : order) {
      if (!packer.Insert(items[index].width, items[index].height, items[index].x, items[index].y)) {
        fits = false;
        break;
      }
    }
    // The reserve counts against the height: with 512 reserved rows and a start of 256, a
    // non-empty set tries 512x256, 512x512 and 1024x512 in vain and gets 1024x1024 at the
    // earliest.
    if (fits && packer.usedHeight() + reserveRows <= h) {
      pageWidth = w;
      pageHeight = h;
      return true;
    }
    // Grow the shorter side first, keeping pages close to square.
    if (h < w) {
      h *= 2;
    } else {
      w *= 2;
    }
  }
  // Clears positions left over from the last failed attempt.
  for (PackItem& item : items) item.x = item.y = -1;
  return false;
}

}  // namespace engine
