/*
 * Turns controller events into focus actions and passes them to m_sink. Pads are opened on arrival
 * or by openAttached(), kept in m_open by instance id, and closed on removal or in the destructor.
 * Buttons map straight to actions, while the left stick is first reduced to a side per axis,
 * remembered for each pad in m_sticks.
 */
#include "runner/PadInput.h"

#include <cstdlib>

namespace runner {

namespace {

using Action = FocusInput::Action;

// Past half way a tilt counts; it is let go below a quarter.
constexpr int kTiltOn = 16384;
// The gap between the two limits keeps a stick resting near one of them from flickering between
// tilted and centred.
constexpr int kTiltOff = 8192;

// The side `value` holds the stick to, given the side it held before.
int side(int before, int value)
{
    if (std::abs(value) >= kTiltOn)
        return value > 0 ? 1 : -1;
    // In between, the earlier side stands: 20000 gives 1, a drop to 12000 keeps 1, and 6000 gives
    // 0.
    return std::abs(value) < kTiltOff ? 0 : before;
}

} // namespace

PadInput::~PadInput()
{
    for (const auto& [id, pad] : m_open)
        SDL_GameControllerClose(pad);
}

bool PadInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The removal event carries an instance id, the key of m_open, so no lookup by device
        // index is needed.
        if (auto found = m_open.find(event.cdevice.which); found != m_open.end()) {
            SDL_GameControllerClose(found->second);
            m_open.erase(found);
        }
        // Forgets the tilt too, so it is not carried over to a later pad.
        m_sticks.erase(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        button(event.cbutton);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        axis(event.caxis);
        return true;
    default:
        return false;
    }
}

void PadInput::openAttached()
{
    // Device indices run from 0; pads already open are skipped by their instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && m_open.count(SDL_JoystickGetDeviceInstanceID(i)) == 0)
            open(i);
}

void PadInput::open(int deviceIndex)
{
    // SDL_CONTROLLERDEVICEADDED names a device index; everything later its instance id.
    if (m_open.count(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != 0)
        return;
    // SDL counts repeated opens of one pad, and each needs its own close; one map entry per pad
    // keeps the two in balance. A failed open leaves no entry.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        m_open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void PadInput::button(const SDL_ControllerButtonEvent& event)
{
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    switch (event.button) {
    // The one button whose release matters, since a press lasts until it is let go.
    case SDL_CONTROLLER_BUTTON_A: m_sink(down ? Action::PressDown : Action::PressUp); return;
    case SDL_CONTROLLER_BUTTON_B: if (down) m_sink(Action::Back); return;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (down) m_sink(Action::Previous); return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (down) m_sink(Action::Next); return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) m_sink(Action::Up); return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) m_sink(Action::Down); return;
    default: return;
    }
}

void PadInput::axis(const SDL_ControllerAxisEvent& event)
{
    Stick& stick = m_sticks[event.which];
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int now = side(stick.x, event.value);
        // Sends one action per tilt: holding the stick repeats nothing and centring it sends
        // nothing, but a swing straight from one side to the other counts as a new tilt.
        if (now != 0 && now != stick.x)
            m_sink(now > 0 ? Action::Next : Action::Previous);
        stick.x = now;
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y axis points down.
        const int now = side(stick.y, event.value);
        // Same rule as for x, with a positive value meaning down.
        if (now != 0 && now != stick.y)
            m_sink(now > 0 ? Action::Down : Action::Up);
        stick.y = now;
    }
}

} // namespace runner
