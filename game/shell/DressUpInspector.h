// The dress-up game as its runners see it: play record, "PICTURE", main layers.
#pragma once

#include "shell/GameInspector.h"

namespace game {

class DressUpInspector final : public GameInspector {
public:
    std::vector<Field> record() const override;
    std::vector<Field> settings() const override;
    // Every scene's main layer derives from QKKeyPadScence.
    bool isMainLayer(const engine::Node& node) const override;
};

} // namespace game
