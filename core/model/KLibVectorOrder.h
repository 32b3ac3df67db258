#pragma once
// Laying a user's order over a list of identifiers, and merging a new relative order into a
// stored order. Used for the user order of a person's unions and of children.

#include <vector>

// out gets the elements of list in list's order, except that the positions held by elements
// that also occur in reference are filled with those elements in the reference's order.
// Reference elements absent from list are skipped and a repeated reference element counts
// once; out holds exactly the elements of list (an element listed twice keeps both places).
void SortVectorByReference(std::vector<int>& out, const std::vector<int>& list, const std::vector<int>& reference);

// Makes stored put a and b in the order they have in reference: nothing when either is
// missing from reference (or when a and b are the same); both missing from stored: both
// appended in the reference's order; both present in the wrong order: the later one is
// erased and inserted again just before the other; one present: the missing one is inserted
// just before it or just after it, following the reference's order.
void ChangeOrderInVector(std::vector<int>& stored, int a, int b, const std::vector<int>& reference);
