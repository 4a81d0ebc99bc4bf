#pragma once

#include <exception>
#include <string>

#include "framework/IClear.h"

// The payload of REPORT_EXCEPTION: an exception caught somewhere, on any
// thread, and what the catcher had to say about it (may be empty).
struct ReportExceptionArgs : Velkor::Framework::Interface::IClear {
    std::exception_ptr e;
    std::string message;

    void Clear() override {
        e = nullptr;
        message.clear();
    }
};
