#pragma once

namespace Velkor::Framework::Interface {

// Stack access to a container: Push on top, Pop and Peek the top.
template <typename T>
class IPool {
public:
    virtual ~IPool() = default;

    virtual void Push(const T& t) = 0;
    virtual T Pop() = 0;
    virtual T Peek() const = 0;
};

}  // namespace Velkor::Framework::Interface
