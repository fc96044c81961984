/*
 * Turns elapsed real time into a number of mono samples, has the mixer render that many and
 * appends them to the file.
 */
#include "platform/audio/WavRecorder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

WavRecorder::WavRecorder(std::filesystem::path assetRoot, const std::filesystem::path& file, std::ostream& report)
    : mixer_(std::move(assetRoot), report), file_(file, kSampleRate, 1) {}

void WavRecorder::endFrame(double realSeconds) {
  seconds_ += realSeconds;
  const auto due = static_cast<std::uint64_t>(std::max(0.0, std::round(seconds_ * kSampleRate)));
  // A very short frame may owe no sample yet; its time stays in seconds_ and counts towards a
  // later frame.
  if (due <= file_.samplesWritten()) return;
  std::vector<float> samples(due - file_.samplesWritten());
  mixer_.render(samples.data(), samples.size());
  file_.append(samples.data(), samples.size());
}

}  // namespace platform
