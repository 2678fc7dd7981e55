/*
 * Builds the error messages that are put together from numbers or a system code.
 */
#include "platform/errors.h"

EGridRange::EGridRange(int col, int row)
    : ERiegenlos("Index Out of range Cell[Col=" + std::to_string(col) +
                 " Row=" + std::to_string(row) + "]") {}

EOSError::EOSError(int errorCode) : ERiegenlos(SystemErrorMessage(errorCode)) {}
