#include "Pelko/views/SSOSignInSheet.h"

// The sheet's body lands with the application state it reads; until then only the parts the
// compiler needs to link exist.
namespace pelko {

SSOSignInSheet::~SSOSignInSheet() = default;
void SSOSignInSheet::reject() { QDialog::reject(); }
SSOSignInSheetPresenter::~SSOSignInSheetPresenter() = default;

}  // namespace pelko
