// The exception for expected failures caused by input or environment: what() is the
// complete German message the user reads. Program faults use std::logic_error instead.
#pragma once

#include <stdexcept>

class EUserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
