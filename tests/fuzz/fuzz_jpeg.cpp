// Feeds arbitrary bytes to the picture decoder: it must never crash, hang, leak or end the
// process, whatever it is given. Run it for a minute with
//   build/sanitize/tests/fuzz_jpeg -max_total_time=60 build/sanitize/tests/fuzz-corpus
#include <cstddef>
#include <cstdint>

#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = ui::DecodeJpeg({data, size});
    if (image && image->rgb.size() != static_cast<std::size_t>(image->width) *
                                          static_cast<std::size_t>(image->height) * 3) {
        __builtin_trap();
    }
    return 0;
}
