/*
 * Finds candidate pairs of overlapping boxes with wrapped grids of growing cell size plus one list
 * for the largest boxes. Link and Unlink store and take out entries, keeping the cells, their
 * layer and occupied bits, the member lists and the passive counts in step; locations_ leads from
 * a slot back to its entry. Insert links, Remove unlinks, and Update rewrites an entry in place or
 * does both. CollectPairs reads that state, with a neighbour sweep on the finest level and box
 * queries for everything coarser.
 */
#include "engine/physics/broadphase_grid.h"

#include <algorithm>

namespace engine::physics {

namespace {
// Both must be powers of two: cell coordinates wrap with & (dim - 1), which also handles negative
// ones.
constexpr int kFinestDim = 128;
constexpr int kCoarseDim = 32;
}  // namespace

// A cell size of 1 gives levels of 1, 4, 16, 64, 256 and 1024; zero or negative sizes fall back to
// 1. The list level gets dim 0 and a single cell, matching CellFor, which returns 0 there.
BroadphaseGrid::BroadphaseGrid(float cellSize) {
  float cell = cellSize > 0 ? cellSize : 1.0f;
  for (int level = 0; level <= kListLevel; ++level) {
    Level& l = levels_[level];
    l.cell = cell;
    l.inverse = 1.0f / cell;
    l.dim = level == kListLevel ? 0 : (level == 0 ? kFinestDim : kCoarseDim);
    size_t cells = l.dim == 0 ? 1 : static_cast<size_t>(l.dim) * l.dim;
    l.cells.resize(cells);
    l.occupied.resize((cells + 63) / 64);
    cell *= 4;
  }
  chunks_.reserve(256);
  chunkNext_.reserve(256);
  freeChunks_.reserve(256);
}

// Goes by the longer side: with cells of 1, a 3 by 0.5 box lands on level 1 (cells of 4). No entry
// being larger than its cells is what lets searches look just half a cell beyond a box.
int BroadphaseGrid::LevelFor(const Aabb& box) const {
  Vec2 extent = box.Extent();
  float size = Max(extent.x, extent.y);
  for (int level = 0; level < kLevels; ++level) {
    if (size <= levels_[level].cell) return level;
  }
  return kListLevel;
}

// May grow chunks_ and so move its entries, which is why chunks are linked by index and not by
// pointer.
int32_t BroadphaseGrid::NewChunk() {
  if (!freeChunks_.empty()) {
    int32_t c = freeChunks_.back();
    freeChunks_.pop_back();
    chunkNext_[c] = -1;
    return c;
  }
  chunks_.emplace_back();
  chunkNext_.push_back(-1);
  return static_cast<int32_t>(chunks_.size() - 1);
}

void BroadphaseGrid::Link(uint32_t slot, const GridEntry& entry, int level, int cell) {
  Level& l = levels_[level];
  Cell& c = l.cells[cell];
  const int index = c.count;
  // A chunk is needed when the new index is the first of one: 4, 9, 14 and so on. It goes on the
  // tail, since At counts chunks from the head.
  if (index >= kInline && (index - kInline) % kChunkEntries == 0) {
    int32_t chunk = NewChunk();
    if (c.overflow < 0) {
      c.overflow = chunk;
    } else {
      int32_t tail = c.overflow;
      while (chunkNext_[tail] >= 0) tail = chunkNext_[tail];
      chunkNext_[tail] = chunk;
    }
  }
  ++c.count;
  At(c, index) = entry;
  const uint32_t bit = 1u << entry.layer();
  c.layers |= bit;
  if (entry.finder()) c.finderLayers |= bit;
  if (c.count == 1) l.occupied[cell >> 6] |= uint64_t{1} << (cell & 63);
  Location& at = locations_[slot];
  at.level = static_cast<int8_t>(level);
  at.cell = cell;
  at.index = index;
  at.member = static_cast<int32_t>(l.members.size());
  l.members.push_back(slot);
  if (!entry.finder()) ++l.passives;
}

// Moves the cell's last entry into the gap so that indices stay dense. The passive count is
// adjusted first, while the hole still holds the leaving entry.
void BroadphaseGrid::Unlink(uint32_t slot) {
  Location& at = locations_[slot];
  Level& l = levels_[at.level];
  Cell& c = l.cells[at.cell];
  GridEntry& hole = At(c, at.index);
  if (!hole.finder()) --l.passives;
  const int last = c.count - 1;
  if (at.index != last) {
    hole = At(c, last);
    locations_[hole.slot()].index = at.index;
  }
  --c.count;
  // Mirrors the test in Link: going from 5 entries to 4 empties the first chunk. Links run forward
  // only, so the chunk before the tail is found by walking.
  if (last >= kInline && (last - kInline) % kChunkEntries == 0) {
    // The last overflow chunk is empty now: give it back.
    if (chunkNext_[c.overflow] < 0) {
      freeChunks_.push_back(c.overflow);
      c.overflow = -1;
    } else {
      int32_t prev = c.overflow;
      while (chunkNext_[chunkNext_[prev]] >= 0) prev = chunkNext_[prev];
      freeChunks_.push_back(chunkNext_[prev]);
      chunkNext_[prev] = -1;
    }
  }
  // The layer bits are only a filter: left as they are until the cell empties (most entries
  // leave for the next cell while others stay, and a recount would read every one of them).
  if (c.count == 0) {
    c.layers = c.finderLayers = 0;
    l.occupied[at.cell >> 6] &= ~(uint64_t{1} << (at.cell & 63));
  }
  // Same swap for the member list. If the slot is itself the last member, this writes to its own
  // Location, which is reset just after.
  uint32_t back = l.members.back();
  l.members[at.member] = back;
  locations_[back].member = at.member;
  l.members.pop_back();
  at = Location{};
}

void BroadphaseGrid::RecountLayers(Cell& c) const {
  c.layers = c.finderLayers = 0;
  ForEachIn(c, [&c](const GridEntry& e) {
    const uint32_t bit = 1u << e.layer();
    c.layers |= bit;
    if (e.finder()) c.finderLayers |= bit;
  });
}

// The slot must not be in the grid yet, as Link overwrites its Location. The key must pack the
// same slot, because Unlink finds a moved entry's Location through it.
void BroadphaseGrid::Insert(uint32_t slot, uint32_t key, int32_t body, const Aabb& box) {
  if (slot >= locations_.size()) locations_.resize(slot + 1);
  int level = LevelFor(box);
  Link(slot, GridEntry{box, key, body}, level, CellFor(level, box.Center()));
}

// The slot must already be in the grid, since its Location is used unchecked.
void BroadphaseGrid::Update(uint32_t slot, uint32_t key, int32_t body, const Aabb& box) {
  Location& at = locations_[slot];
  int level = LevelFor(box);
  int cell = CellFor(level, box.Center());
  if (level == at.level && cell == at.cell) {
    GridEntry& e = At(levels_[level].cells[cell], at.index);
    if ((e.key ^ key) & GridEntry::kFinderBit) {
      levels_[level].passives += (key & GridEntry::kFinderBit) ? -1 : 1;
    }
    const bool rekeyed = e.key != key;
    e = GridEntry{box, key, body};
    // A new key may bring a layer or finder flag the cell's bits lack, and searches would then
    // pass over the entry.
    if (rekeyed) RecountLayers(levels_[level].cells[cell]);
    return;
  }
  Unlink(slot);
  Link(slot, GridEntry{box, key, body}, level, cell);
}

size_t BroadphaseGrid::CollectPairs(const LayerMasks& touch, std::vector<EntryPair>& pairs) const {
  size_t n = 0;
  auto room = [&](size_t more) {
    if (pairs.size() < n + more) pairs.resize((n + more) * 2);
  };
  // Pairs within the finest level: each cell against itself and four neighbours, so that
  // every pair of cells is visited once.
  const Level& fine = levels_[0];
  // With passive entries alone there is nothing to report.
  if (fine.members.size() != static_cast<size_t>(fine.passives)) {
    const int mask = fine.dim - 1;
    ForEachCell(fine, [&](const Cell& c) {
      const int index = static_cast<int>(&c - fine.cells.data());
      const int x = index & mask, y = index / fine.dim;
      // Right, upper left, above and upper right; the other four cells reach this one from their
      // side. x + mask is x - 1 wrapped: column 0 gives 127. Adjacent cells suffice because boxes
      // here are at most one cell wide, so overlapping ones have centres no further apart than
      // that.
      const int up = ((y + 1) & mask) * fine.dim;
      const int neighbours[4] = {y * fine.dim + ((x + 1) & mask), up + ((x + mask) & mask), up + x,
                                 up + ((x + 1) & mask)};
      // The neighbours' entries side by side (pointing into the cells when they fit inline).
      const GridEntry* spans[4];
      int counts[4];
      int thereCount = 0;
      for (int k = 0; k < 4; ++k) {
        const Cell& other = fine.cells[neighbours[k]];
        counts[k] = other.count;
        thereCount += other.count;
        spans[k] = other.count <= kInline ? other.entries.data() : nullptr;
      }
      // Candidates are written out and kept or not without a branch on each test (in a crowd
      // these go either way at random); whole cells whose layers the entry cannot touch are
      // passed over.
      room(static_cast<size_t>(c.count * (c.count + thereCount)));
      EntryPair* out = pairs.data();
      for (int i = 0; i < c.count; ++i) {
        const GridEntry& a = At(c, i);
        const uint32_t touches = touch[a.layer()];
        const bool finder = a.finder();
        if (Reachable(c, finder, touches)) {
          for (int j = i + 1; j < c.count; ++j) {
            const GridEntry& b = At(c, j);
            out[n] = {&a, &b};
            // n advances by 0 or 1, so the next candidate overwrites a rejected one. Only a's mask
            // is consulted, so touch has to be symmetric for the result not to depend on which
            // entry comes first.
            n += Touches(a, touches, b);
          }
        }
        for (int k = 0; k < 4; ++k) {
          const Cell& other = fine.cells[neighbours[k]];
          if (!Reachable(other, finder, touches)) continue;
          if (!spans[k]) {
            ForEachIn(other, [&](const GridEntry& b) {
              out[n] = {&a, &b};
              n += Touches(a, touches, b);
            });
            continue;
          }
          const GridEntry* there = spans[k];
          for (int j = 0; j < counts[k]; ++j) {
            out[n] = {&a, &there[j]};
            n += Touches(a, touches, there[j]);
          }
        }
      }
    });
  }
  // Pairs of a coarser entry: with the entries of its own level (two finders meet once, in
  // slot order) and with those of every finer level, found by a query around it.
  for (int level = 1; level <= kListLevel; ++level) {
    const Level& l = levels_[level];
    for (uint32_t member : l.members) {
      const GridEntry& e = EntryOf(member);
      const uint32_t slot = e.slot();
      const bool finder = e.finder();
      const uint32_t touches = touch[e.layer()];
      if (!touches) continue;
      auto report = [&](const GridEntry& o) {
        // The number of hits is unknown here, so space is checked per pair; room doubles what it
        // needs, which keeps resizes rare.
        room(1);
        pairs[n++] = {&e, &o};
        return true;
      };
      if (finder || l.passives < static_cast<int>(l.members.size())) {
        QueryLevel(
            level, e.box, touches,
            [slot, finder](const GridEntry& o) {
              // Both entries of a pair may query this level, so the lower slot reports: of 5 and
              // 9, only the query of 5 does. This also keeps an entry from pairing with itself.
              return o.slot() > slot && (finder || o.finder());
            },
            report);
      }
      // No slot test here: finer entries never search coarser levels, so such a pair is met once.
      for (int other = 0; other < level; ++other) {
        const Level& f = levels_[other];
        if (f.members.empty() || (!finder && f.passives == static_cast<int>(f.members.size()))) {
          continue;
        }
        QueryLevel(
            other, e.box, touches, [finder](const GridEntry& o) { return finder || o.finder(); },
            report);
      }
    }
  }
  return n;
}

// Removing a slot that is not in the grid does nothing.
void BroadphaseGrid::Remove(uint32_t slot) {
  if (!Contains(slot)) return;
  Unlink(slot);
}

}  // namespace engine::physics
