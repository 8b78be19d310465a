#include "platform/Errors.h"

// Out of line so each error class has one home for its type information.
EConvertError::~EConvertError() = default;
ERangeError::~ERangeError() = default;
EInOutError::~EInOutError() = default;
EOleError::~EOleError() = default;
