#pragma once

namespace Velkor::Framework::Interface {

// Implemented by every pooled object: resets it to its freshly made state
// before it goes back into its pool.
class IClear {
public:
    virtual ~IClear() = default;
    virtual void Clear() = 0;

protected:
    IClear() = default;
    IClear(const IClear&) = default;
    IClear& operator=(const IClear&) = default;
};

}  // namespace Velkor::Framework::Interface
