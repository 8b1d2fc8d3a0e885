// Showing a skinned dialog without a modal run: it is shown at once and
// deleted once it has closed itself, so a timer or a device event never
// waits inside a nested loop for the user.
#pragma once

namespace vantor {

class CDlgBase;

// Initialises and shows `dialog`, which must have been created with new; it
// is deleted after it hides (its EndDialog hides it).
void ShowModeless(CDlgBase* dialog);

}  // namespace vantor
