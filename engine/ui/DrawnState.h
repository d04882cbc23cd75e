// DrawnState: the words a UI subtree's drawing reads, written each frame and compared with the
// last frame's. UI fields are public and written directly, so a change counter bumped by
// setters would miss a plain `img->color = …`; comparing what is drawn misses nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx {

class DrawnState {
 public:
  void Invalidate() { dirty_ = true; }
  void Begin() {
    pos_ = 0;
    changed_ = dirty_;
    dirty_ = false;
  }
  void Put(uint32_t w) {
    if (pos_ < words_.size()) {
      if (words_[pos_] != w) {
        words_[pos_] = w;
        changed_ = true;
      }
    } else {
      words_.push_back(w);  // grows only while the subtree grows: a steady frame keeps its capacity
      changed_ = true;
    }
    ++pos_;
  }
  void PutFloat(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    Put(w);
  }
  void PutPointer(const void* p) {
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    Put(static_cast<uint32_t>(v));
    Put(static_cast<uint32_t>(v >> 32));
  }
  void PutString(std::string_view s) {
    Put(static_cast<uint32_t>(s.size()));
    for (size_t i = 0; i < s.size(); i += 4) {
      uint32_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<size_t>(4, s.size() - i));
      Put(w);
    }
  }
  // True when this frame's words differ from the last frame's (or Invalidate was called).
  bool End() {
    if (pos_ != words_.size()) {
      words_.resize(pos_);
      changed_ = true;
    }
    return changed_;
  }

 private:
  std::vector<uint32_t> words_;
  size_t pos_ = 0;
  bool changed_ = false, dirty_ = true;
};

}  // namespace vx
