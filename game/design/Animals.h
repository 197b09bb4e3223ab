// The four animals' designs in GameType order: kAnimals[GameTypeDog] is the dog.
#pragma once

#include "design/BearDesign.h"
#include "design/CatDesign.h"
#include "design/DogDesign.h"
#include "design/RabbitDesign.h"

namespace design {

inline constexpr std::array<AnimalDesign, 4> kAnimals{kCat, kDog, kBear, kRabbit};

static_assert(kAnimals[GameTypeCat].type == GameTypeCat && kAnimals[GameTypeDog].type == GameTypeDog &&
                  kAnimals[GameTypeBear].type == GameTypeBear && kAnimals[GameTypeRabbit].type == GameTypeRabbit,
              "kAnimals is indexed by GameType");

// The design of `type`; a value outside the four counts as the cat.
constexpr const AnimalDesign& animalDesign(int type)
{
    return type >= 0 && type < static_cast<int>(kAnimals.size()) ? kAnimals[static_cast<std::size_t>(type)] : kAnimals[GameTypeCat];
}

} // namespace design
