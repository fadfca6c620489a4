#pragma once
// A control that acts only on a second press within a few seconds of the first, as the
// options panel's sign-out and restore buttons do: the first press arms it (its label then
// says what the next press will do), the window running out disarms it again.
namespace online {

class PressTwice {
public:
    /// `window`: seconds the second press is awaited.
    explicit PressTwice(double window) : window_(window) {}

    /// A press at `now` (seconds of real time): true when it is the second one, which
    /// disarms; false when it only armed the control.
    bool Press(double now) {
        if (armed_) {
            armed_ = false;
            return true;
        }
        armed_ = true;
        until_ = now + window_;
        return false;
    }
    /// True once, on the call at `now` at which an armed window has run out (and disarms).
    bool RanOut(double now) {
        if (!armed_ || now < until_) return false;
        armed_ = false;
        return true;
    }
    void Disarm() { armed_ = false; }
    /// True while the second press is awaited.
    bool armed() const { return armed_; }

private:
    double window_;
    double until_ = 0.0;
    bool armed_ = false;
};

}  // namespace online
