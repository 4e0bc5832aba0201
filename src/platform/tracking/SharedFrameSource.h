#pragma once
// Lends a frame source that someone else keeps, so it outlives camera init/deinit cycles.
#include "platform/tracking/FrameSource.h"

#include <memory>

namespace tracking {

/// A FrameSource that forwards every call to a shared one.
class SharedFrameSource : public FrameSource {
public:
    /// Forwards to `source` (must not be null).
    explicit SharedFrameSource(std::shared_ptr<FrameSource> source) : source_(std::move(source)) {}

    bool Open(std::string& error) override { return source_->Open(error); }
    void Close() override { source_->Close(); }
    bool Read(double time, Frame& frame) override { return source_->Read(time, frame); }
    int Width() const override { return source_->Width(); }
    int Height() const override { return source_->Height(); }
    bool SetAutoFocus(bool on) override { return source_->SetAutoFocus(on); }
    std::string Description() const override { return source_->Description(); }

private:
    std::shared_ptr<FrameSource> source_;
};

}  // namespace tracking
