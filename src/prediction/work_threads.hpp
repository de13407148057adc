// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work shared out over threads, in the one way every part of the program
// does it, so that a result never depends on how many threads made it.
//
// forEachBlock splits a list of independent items (a map's points) into
// contiguous blocks, one per thread. inOrderChunks makes the pieces of one
// output (rows of a CSV, a JSON document's grid rows, a GIF's frames, a
// PNG's compressed blocks) on several threads and hands them over one by one
// in their order, on the calling thread, holding only a few pieces at a time:
// the output is the same bytes as the same pieces made one after the other.
// Every output written from a map uses it, GeoJSON features and a KML's
// overlays included: split the output into pieces that depend on nothing
// but their index, and append them as they come.

#include <cstddef>
#include <functional>
#include <string>

namespace tarvelo {

// The threads a machine can run at once, at least 1.
int everyCore();

struct IndexBlock {
    std::size_t begin;
    std::size_t end;
};

// Block b of n covers [size * b / n, size * (b + 1) / n).
IndexBlock blockOf(std::size_t size, std::size_t block, std::size_t blocks);

// work(block) for each of min(threads, size) blocks (at least 1), each on a
// thread of its own; with one block on the calling thread. An exception from
// a block is raised here once every block has ended.
void forEachBlock(std::size_t size, int threads, const std::function<void(IndexBlock)>& work);

// take(make(0)), take(make(1)), ... take(make(count - 1)): make runs on up to
// `threads` threads at once and must depend only on its index; take runs on
// the calling thread, in order. With one thread, or one piece, nothing else
// is started. An exception from make or take stops the work and is raised
// here, once every thread has ended.
void inOrderChunks(std::size_t count, int threads, const std::function<std::string(std::size_t)>& make,
                   const std::function<void(std::string&)>& take);

}  // namespace tarvelo
