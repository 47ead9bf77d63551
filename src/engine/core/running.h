// The running instance of an engine part: the one that the platform's handles and services speak
// to. Instances nest, as a test may run an engine inside another: the newest runs until it goes.
#pragma once

namespace dv::engine {

template <class T>
class Running {
 public:
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 protected:
  Running() : below_(top()) { top() = static_cast<T*>(this); }
  ~Running() { top() = below_; }
  static T* running() { return top(); }

 private:
  static T*& top() {
    static T* instance = nullptr;
    return instance;
  }
  T* below_;
};

}  // namespace dv::engine
