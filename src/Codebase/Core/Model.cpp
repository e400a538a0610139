#include "Codebase/Core/Model.h"

namespace Game::Core {

Model::~Model() = default;

}  // namespace Game::Core
