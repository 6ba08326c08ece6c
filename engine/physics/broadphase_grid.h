#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/shapes.h"

namespace engine::physics {

// One collider in the grid: its fattened bounds, its body and a key packing slot, layer and
// flags, so that the pair search between circles needs nothing but the entries.
struct GridEntry {
  Aabb box;
  uint32_t key;
  int32_t body;

  static constexpr uint32_t kSlotMask = (1u << 23) - 1;
  static constexpr uint32_t kCentredBit = 1u << 28;  // a circle centred on its body
  static constexpr uint32_t kFinderBit = 1u << 29;
  static constexpr uint32_t kTriggerBit = 1u << 30;
  static constexpr uint32_t kCircleBit = 1u << 31;
  static uint32_t Pack(uint32_t slot, int layer, bool finder, bool trigger, bool circle,
                       bool centred) {
    return slot | (static_cast<uint32_t>(layer) << 23) | (finder ? kFinderBit : 0u) |
           (trigger ? kTriggerBit : 0u) | (circle ? kCircleBit : 0u) | (centred ? kCentredBit : 0u);
  }
  uint32_t slot() const { return key & kSlotMask; }
  int layer() const { return static_cast<int>((key >> 23) & 31u); }
  bool centred() const { return (key & kCentredBit) != 0; }
  bool finder() const { return (key & kFinderBit) != 0; }
  bool trigger() const { return (key & kTriggerBit) != 0; }
  bool circle() const { return (key & kCircleBit) != 0; }
};

// A uniform grid, wrapped at its edges so that an endless world needs no bounds, in a few
// levels of growing cell size. Each entry lives in the one cell holding its centre, on the
// finest level whose cells are at least as large as the entry, so a moving entry is relinked
// only when its centre changes cell. Cells keep their first entries inline (neighbouring cells
// are neighbours in memory); entries larger than the coarsest cells are kept in a list.
//
// Only "finder" entries (colliders that move) look for pairs; a pair of two passive entries is
// never reported, nor a pair whose layers do not touch. Each cell knows the layers it holds, so
// the pair search passes over cells holding nothing an entry could touch (a bullet among gems).
class BroadphaseGrid {
 public:
  // Per layer, the layers it touches (bit i: layer i).
  using LayerMasks = std::array<uint32_t, 32>;

  static constexpr int kLevels = 6;           // cell size grows 4 times per level
  static constexpr int kListLevel = kLevels;  // the list of entries too large for any level

  explicit BroadphaseGrid(float cellSize = 1.0f);

  float cellSize() const { return levels_[0].cell; }
  void Insert(uint32_t slot, uint32_t key, int32_t body, const Aabb& box);
  // New bounds, key or body; relinks only when the entry's cell or level changes.
  void Update(uint32_t slot, uint32_t key, int32_t body, const Aabb& box);
  void Remove(uint32_t slot);
  bool Contains(uint32_t slot) const {
    return slot < locations_.size() && locations_[slot].level >= 0;
  }
  const GridEntry& EntryOf(uint32_t slot) const {
    const Location& at = locations_[slot];
    return At(levels_[at.level].cells[at.cell], at.index);
  }

  // Calls fn(const GridEntry&) for every entry on a layer in `layers` whose box overlaps `box`,
  // while fn returns true.
  template <class Fn>
  bool Query(const Aabb& box, uint32_t layers, Fn&& fn) const {
    for (int level = 0; level <= kListLevel; ++level) {
      if (!QueryLevel(
              level, box, layers, [](const GridEntry&) { return true; }, fn))
        return false;
    }
    return true;
  }

  // Moves every finder entry for which place(const GridEntry&, Aabb&) gives new bounds, visiting
  // them cell by cell; entries whose centre leaves its cell are relinked after. place returns
  // kKeep, kMoved (same size) or kResized.
  enum : int { kKeep, kMoved, kResized };
  template <class Fn>
  void RefreshFinders(Fn&& place) {
    relinks_.clear();
    for (int level = 0; level <= kListLevel; ++level) {
      Level& l = levels_[level];
      if (l.members.size() == static_cast<size_t>(l.passives)) continue;
      for (size_t w = 0; w < l.occupied.size(); ++w) {
        for (uint64_t bits = l.occupied[w]; bits; bits &= bits - 1) {
          const int cell = static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
          Cell& c = l.cells[cell];
          for (int i = 0; i < c.count; ++i) {
            GridEntry& e = At(c, i);
            if (!e.finder()) continue;
            Aabb box;
            const int change = place(static_cast<const GridEntry&>(e), box);
            if (change == kKeep) continue;
            if ((change == kMoved || LevelFor(box) == level) &&
                CellFor(level, box.Center()) == cell) {
              e.box = box;
            } else {
              relinks_.push_back({e.slot(), box});
            }
          }
        }
      }
    }
    for (const Relink& r : relinks_) {
      GridEntry e = EntryOf(r.slot);
      Update(r.slot, e.key, e.body, r.box);
    }
  }

  // Every pair of entries with overlapping boxes of which at least one is a finder and whose
  // layers touch in `touch`, once, in an order that depends only on the history of insertions,
  // updates and removals. Written to
  // the front of `pairs` (grown when needed, never shrunk); returns how many. The entries stay
  // valid until the grid next changes.
  struct EntryPair {
    const GridEntry* a;
    const GridEntry* b;
  };
  size_t CollectPairs(const LayerMasks& touch, std::vector<EntryPair>& pairs) const;

 private:
  static constexpr int kInline = 4;
  static constexpr int kChunkEntries = 5;
  static constexpr size_t kDirectScan = 8;  // levels this small are scanned without cells

  struct Cell {
    int32_t count = 0;
    int32_t overflow = -1;  // chunk holding entries from kInline on
    // Layers of its entries and of its finder entries; also of entries that have left, until
    // the cell empties (the bits only let searches pass over cells).
    uint32_t layers = 0;
    uint32_t finderLayers = 0;
    std::array<GridEntry, kInline> entries{};
  };
  struct Chunk {
    std::array<GridEntry, kChunkEntries> entries;
  };
  struct Level {
    float cell = 1;
    float inverse = 1;
    int dim = 0;  // cells per side, a power of two (0 for the list level: one cell)
    std::vector<Cell> cells;
    std::vector<uint64_t> occupied;  // one bit per cell
    std::vector<uint32_t> members;
    int passives = 0;
  };
  struct Location {
    int8_t level = -1;
    int32_t cell = -1;
    int32_t index = -1;
    int32_t member = -1;
  };

  GridEntry& At(Cell& c, int index) {
    if (index < kInline) return c.entries[index];
    int32_t chunk = c.overflow;
    for (index -= kInline; index >= kChunkEntries; index -= kChunkEntries)
      chunk = chunkNext_[chunk];
    return chunks_[chunk].entries[index];
  }
  const GridEntry& At(const Cell& c, int index) const {
    return const_cast<BroadphaseGrid*>(this)->At(const_cast<Cell&>(c), index);
  }

  template <class Fn>
  static void ForEachCell(const Level& l, Fn&& fn) {
    for (size_t w = 0; w < l.occupied.size(); ++w) {
      for (uint64_t bits = l.occupied[w]; bits; bits &= bits - 1) {
        fn(l.cells[w * 64 + static_cast<size_t>(std::countr_zero(bits))]);
      }
    }
  }
  template <class Fn>
  void ForEachIn(const Cell& c, Fn&& fn) const {
    int n = c.count < kInline ? c.count : kInline;
    for (int i = 0; i < n; ++i) fn(c.entries[i]);
    int remaining = c.count - n;
    for (int32_t chunk = c.overflow; remaining > 0; chunk = chunkNext_[chunk]) {
      int k = remaining < kChunkEntries ? remaining : kChunkEntries;
      for (int i = 0; i < k; ++i) fn(chunks_[chunk].entries[i]);
      remaining -= k;
    }
  }

  // Boxes overlap, at least one of the two is a finder and b's layer is among `touches` (a's).
  static bool Touches(const GridEntry& a, uint32_t touches, const GridEntry& b) {
    return (((a.key | b.key) & GridEntry::kFinderBit) != 0) & ((touches >> b.layer()) & 1u) &
           a.box.Overlaps(b.box);
  }
  // The layers of a cell an entry may pair with: any entry for a finder, finders for the rest.
  static uint32_t Reachable(const Cell& c, bool finder, uint32_t touches) {
    return touches & (finder ? c.layers : c.finderLayers);
  }
  void RecountLayers(Cell& c) const;

  // Entries of one level on a layer in `layers` (cells holding none are passed over) that pass
  // `wanted` (tested first, it is cheaper) and overlap `box`, while fn returns true.
  template <class Wanted, class Fn>
  bool QueryLevel(int level, const Aabb& box, uint32_t layers, Wanted&& wanted, Fn&& fn) const {
    const Level& l = levels_[level];
    if (l.members.empty()) return true;
    bool go = true;
    auto visit = [&](const GridEntry& e) {
      if (go && ((layers >> e.layer()) & 1u) && wanted(e) && e.box.Overlaps(box)) go = fn(e);
    };
    if (l.dim == 0 || l.members.size() <= kDirectScan) {
      for (size_t i = 0; go && i < l.members.size(); ++i) visit(EntryOf(l.members[i]));
      return go;
    }
    // Centres of overlapping entries lie within half a cell of the box.
    float half = l.cell * 0.5f;
    int x0 = FloorToInt((box.min.x - half) * l.inverse);
    int x1 = FloorToInt((box.max.x + half) * l.inverse);
    int y0 = FloorToInt((box.min.y - half) * l.inverse);
    int y1 = FloorToInt((box.max.y + half) * l.inverse);
    const int mask = l.dim - 1;
    if (x1 - x0 >= l.dim) x0 = 0, x1 = mask;
    if (y1 - y0 >= l.dim) y0 = 0, y1 = mask;
    for (int y = y0; go && y <= y1; ++y) {
      const Cell* row = &l.cells[static_cast<size_t>(y & mask) * l.dim];
      for (int x = x0; go && x <= x1; ++x) {
        const Cell& c = row[x & mask];
        if (c.layers & layers) ForEachIn(c, visit);
      }
    }
    return go;
  }

  int LevelFor(const Aabb& box) const;
  int CellFor(int level, Vec2 point) const {
    const Level& l = levels_[level];
    if (l.dim == 0) return 0;
    const int mask = l.dim - 1;
    return (FloorToInt(point.y * l.inverse) & mask) * l.dim +
           (FloorToInt(point.x * l.inverse) & mask);
  }
  void Link(uint32_t slot, const GridEntry& entry, int level, int cell);
  void Unlink(uint32_t slot);
  int32_t NewChunk();

  struct Relink {
    uint32_t slot;
    Aabb box;
  };

  std::array<Level, kLevels + 1> levels_;
  std::vector<Relink> relinks_;
  std::vector<Chunk> chunks_;
  std::vector<int32_t> chunkNext_;
  std::vector<int32_t> freeChunks_;
  std::vector<Location> locations_;
};

}  // namespace engine::physics
