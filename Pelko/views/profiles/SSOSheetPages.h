#pragma once
// The page the SSO sheets show while IAM Identity Center has not answered yet: a spinner over
// "Contacting IAM Identity Center…" in the secondary colour, centred.

class QWidget;

namespace pelko {

QWidget* contactingIdentityCenterPage();

}  // namespace pelko
