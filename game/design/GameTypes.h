// The codes of the play's animal and body type (no engine types: the
// artwork generator reads them too).
#pragma once

// The animal of the play, kept in the play record's gameType.
enum GameType { GameTypeCat = 0, GameTypeDog = 1, GameTypeBear = 2, GameTypeRabbit = 3 };

// The body types: the tags of the body-type buttons, kept in eachType.
enum BodyType { BodyType1 = 10003, BodyType2 = 10004, BodyType3 = 10005, BodyType4 = 10006 };
