#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <new>

namespace Velkor::Framework::Event {

// A lock-free first-in first-out queue for any number of threads: the
// Michael-Scott linked queue, with a head (dummy) node, a tail node and an
// atomic count. Enqueue links the new node with a compare-and-swap on the
// tail's next link and then swings the tail; Dequeue swings the head to its
// successor, whose value it takes, and the old head node is retired.
//
// Reclamation: no node is freed while the queue lives. A retired node goes
// onto a free stack, from which the next Enqueue takes it. Every link (head,
// tail, each node's next, the free stack's top) is a node index paired with
// a modification count in one 64-bit word, so a thread holding a stale link
// can never complete a compare-and-swap with it (no ABA), and never reads
// freed memory. Nodes live in segments that double in size and never move,
// so an index always names the same node.
//
// T must fit a lock-free std::atomic<T> (a pointer or an integer): a
// dequeuer may read the value of a node that another thread is reusing, and
// throws that read away when its compare-and-swap fails.
//
// Count() is exact when the queue is quiet; during concurrent use it may lag
// an operation that is half done.
template <typename T>
class ConcurrentQueue {
    static_assert(std::atomic<T>::is_always_lock_free, "ConcurrentQueue holds small values only");

public:
    ConcurrentQueue() {
        const std::uint32_t dummy = allocateFresh();
        const Link start = pack(dummy, 0);
        _head.store(start);
        _tail.store(start);
    }
    ~ConcurrentQueue() {
        for (auto& segment : _segments)
            delete[] segment.load();
    }
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

    void Enqueue(T value) {
        const std::uint32_t index = allocateNode();
        Node& fresh = node(index);
        fresh.value.store(value);
        // A new count, so that an enqueuer still holding this node's old
        // "no successor" link cannot link onto it.
        fresh.next.store(pack(kNull, countOf(fresh.next.load()) + 1));

        Link tail = 0;
        for (;;) {
            tail = _tail.load();
            Link next = node(indexOf(tail)).next.load();
            if (tail != _tail.load())
                continue;
            if (indexOf(next) == kNull) {
                if (node(indexOf(tail))
                        .next.compare_exchange_weak(next, pack(index, countOf(next) + 1))) {
                    break;
                }
            } else {
                // The tail lags behind; help it along.
                _tail.compare_exchange_strong(tail, pack(indexOf(next), countOf(tail) + 1));
            }
        }
        _tail.compare_exchange_strong(tail, pack(index, countOf(tail) + 1));
        _count.fetch_add(1);
    }

    // Takes the oldest value; false when the queue is empty.
    bool TryDequeue(T& value) {
        Link head = 0;
        for (;;) {
            head = _head.load();
            Link tail = _tail.load();
            const Link next = node(indexOf(head)).next.load();
            if (head != _head.load())
                continue;
            if (indexOf(head) == indexOf(tail)) {
                if (indexOf(next) == kNull)
                    return false;
                _tail.compare_exchange_strong(tail, pack(indexOf(next), countOf(tail) + 1));
            } else if (indexOf(next) != kNull) {
                const T candidate = node(indexOf(next)).value.load();
                if (_head.compare_exchange_strong(head, pack(indexOf(next), countOf(head) + 1))) {
                    value = candidate;
                    break;
                }
            }
        }
        _count.fetch_sub(1);
        releaseNode(indexOf(head));
        return true;
    }

    int Count() const { return _count.load(); }

private:
    using Link = std::uint64_t;
    static constexpr std::uint32_t kNull = 0xFFFFFFFFu;
    static constexpr std::uint32_t kFirstSegmentSize = 32;
    static constexpr std::size_t kSegmentCount = 27;  // about 4e9 nodes in all

    struct Node {
        std::atomic<Link> next{pack(kNull, 0)};
        std::atomic<std::uint32_t> freeNext{kNull};
        std::atomic<T> value{};
    };

    static constexpr Link pack(std::uint32_t index, std::uint32_t count) {
        return (static_cast<Link>(count) << 32) | index;
    }
    static constexpr std::uint32_t indexOf(Link link) { return static_cast<std::uint32_t>(link); }
    static constexpr std::uint32_t countOf(Link link) {
        return static_cast<std::uint32_t>(link >> 32);
    }

    // Segment k holds kFirstSegmentSize << k nodes and starts at
    // kFirstSegmentSize * (2^k - 1).
    static std::size_t segmentOf(std::uint32_t index) {
        return static_cast<std::size_t>(std::bit_width(index / kFirstSegmentSize + 1u)) - 1;
    }
    static std::uint32_t segmentStart(std::size_t segment) {
        return kFirstSegmentSize * ((1u << segment) - 1u);
    }

    Node& node(std::uint32_t index) {
        const std::size_t segment = segmentOf(index);
        return _segments[segment].load()[index - segmentStart(segment)];
    }

    std::uint32_t allocateNode() {
        Link top = _free.load();
        while (indexOf(top) != kNull) {
            const Link below = pack(node(indexOf(top)).freeNext.load(), countOf(top) + 1);
            if (_free.compare_exchange_weak(top, below))
                return indexOf(top);
        }
        return allocateFresh();
    }

    void releaseNode(std::uint32_t index) {
        Link top = _free.load();
        do {
            node(index).freeNext.store(indexOf(top));
        } while (!_free.compare_exchange_weak(top, pack(index, countOf(top) + 1)));
    }

    // A node never used before; makes its segment when it is the first one
    // there (a thread that loses the race to install it throws its copy away).
    std::uint32_t allocateFresh() {
        const std::uint32_t index = _allocated.fetch_add(1);
        const std::size_t segment = segmentOf(index);
        if (index == kNull || segment >= kSegmentCount)
            throw std::bad_alloc();
        if (_segments[segment].load() == nullptr) {
            Node* made = new Node[std::size_t{kFirstSegmentSize} << segment];
            Node* expected = nullptr;
            if (!_segments[segment].compare_exchange_strong(expected, made))
                delete[] made;
        }
        return index;
    }

    std::atomic<Link> _head{0};
    std::atomic<Link> _tail{0};
    std::atomic<int> _count{0};
    std::atomic<Link> _free{pack(kNull, 0)};
    std::atomic<std::uint32_t> _allocated{0};
    std::array<std::atomic<Node*>, kSegmentCount> _segments{};
};

}  // namespace Velkor::Framework::Event
