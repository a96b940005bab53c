#pragma once
// Asks the caller's progress callback now and then during a decode, so that a long decode
// keeps the program responsive and can be stopped.
#include <cstddef>

#include "imagelib/ILDA32T.h"

namespace imagelib {

class Progress {
  public:
    explicit Progress(IldaProgress callback) : FCallback(callback) {}

    // Rows of rowBytes bytes of output each are done. False once the callback asked to stop.
    bool Advance(std::size_t rows, std::size_t rowBytes);

  private:
    IldaProgress FCallback;
    std::size_t FRows = 0;
    std::size_t FBytes = 0;
    bool FStopped = false;
};

}  // namespace imagelib
