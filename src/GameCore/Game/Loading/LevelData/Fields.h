#pragma once

#include "Platform/Json/ObjectFields.h"
#include "Platform/Json/ReadProblems.h"

// The level files read through the data files' field declarations.
namespace GameCore::Game::Loading::LevelData {

using Platform::Json::BoundText;
using Platform::Json::DeclaredFields;
using Platform::Json::Nearest;
using Platform::Json::PlainText;
using Platform::Json::ReadProblems;
using Platform::Json::ReadValue;
using Bound = Platform::Json::Bound;
using Fields = Platform::Json::ObjectFields;

}  // namespace GameCore::Game::Loading::LevelData
