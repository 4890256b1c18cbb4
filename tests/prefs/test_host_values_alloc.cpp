// Stored host values made while memory runs out: whichever allocation fails, what the constructor had
// made before it is given back.
#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentArtboardRect.h"
#include "aip/qoraipPersistentColor.h"
#include "aip/qoraipPersistentMatrix.h"
#include "aip/qoraipPersistentPoint.h"
#include "aip/qoraipPersistentRect.h"
#include "aip/qoraipPersistentSize.h"
#include "support/failingAllocations.h"

#include "json/qorjsonReader.h"
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {

using namespace qor;

// Makes the value over a parsed node once for each allocation its constructor does, that allocation
// failing, and counts the blocks still held after each failure. The first allocation is the value's own,
// whose failure leaves the node with the caller: the count starts after it.
template <class Value> void eachAllocationFails(const char* json, const char* what)
{
  int failures = 0;
  for (int failAt = 1; failAt < 200; ++failAt) {
    json::Node* node = json::parseJson(json);
    ASSERT_NE(node, nullptr) << what;
    failingAllocations::arm(failAt);
    Value* made = nullptr;
    try {
      made = new Value(node);
    } catch (const std::bad_alloc&) {
    }
    failingAllocations::disarm();
    if (made) {
      delete made;
      break;
    }
    ++failures;
    EXPECT_EQ(failingAllocations::liveBlocks(), 0) << what << ": allocation " << failAt << " failing leaves "
                                                   << failingAllocations::liveBlocks() << " blocks";
  }
  EXPECT_GT(failures, 2) << what << ": its members are allocated";
}

TEST(HostValuesOutOfMemory, WhatAConstructorMadeIsGivenBackWhicheverAllocationFails)
{
  eachAllocationFails<aip::PersistentPoint>("{\"__x\":1,\"__y\":2}", "point");
  eachAllocationFails<aip::PersistentPoint>("{}", "point with members to add");
  eachAllocationFails<aip::PersistentSize>("{\"__w\":1,\"__h\":2}", "size");
  eachAllocationFails<aip::PersistentArtboardPoint>("{\"__abx\":1}", "artboard point");
  eachAllocationFails<aip::PersistentMatrix>("{\"__a\":1,\"__b\":0,\"__c\":0,\"__d\":1}", "matrix");
  eachAllocationFails<aip::PersistentColor>("{\"__r\":1,\"__g\":0,\"__b\":0,\"__o\":1}", "colour");
  eachAllocationFails<aip::PersistentRect>("{\"__origin\":{\"__x\":1,\"__y\":2},\"__size\":{}}", "rect");
  eachAllocationFails<aip::PersistentArtboardRect>("{\"__aborigin\":{},\"__absize\":{\"__w\":3}}",
                                                   "artboard rect");
}

} // namespace
