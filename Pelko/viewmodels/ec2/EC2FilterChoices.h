#pragma once
// The choices of the EC2 instance screen's filter bar (the states, VPCs and security-group names
// the loaded instances have) and how many instances hold each.
//
// An account whose instances hold networks of their own has as many VPCs as instances, so the
// choices are made off the UI thread with each list (EC2ViewModel's preparer), kept as the
// rows' own shared texts (a pointer per choice, no string of their own), and a refresh works only
// from its changed rows: the counts follow them, and the choices themselves (EC2FilterOptions)
// stay the same object as long as no choice came or went, so the screen tells a change by the
// pointer and leaves its pickers alone otherwise.

#include "Pelko/models/InternedText.h"
#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/viewmodels/shared/RowIndex.h"

#include <array>
#include <memory>
#include <vector>

namespace pelko {

struct EC2FilterOptions {
    std::vector<EC2InstanceState> states;      // by display name
    std::vector<InternedText> vpcIds;          // in code-point order
    std::vector<InternedText> securityGroups;  // the groups' names, in code-point order
    bool operator==(const EC2FilterOptions&) const = default;
};

class EC2FilterChoices {
public:
    // The choices of `rows`, counted afresh.
    static std::shared_ptr<const EC2FilterChoices> of(const std::vector<EC2Instance>& rows);
    // The choices of `rows`, from those of `before` (`was`) and how the rows changed: only the
    // changed, new and gone rows are counted. With most rows changed, counted afresh.
    static std::shared_ptr<const EC2FilterChoices> update(const EC2FilterChoices& was, const std::vector<EC2Instance>& before,
                                                          const std::vector<EC2Instance>& rows, const RowChanges& changes);

    const std::shared_ptr<const EC2FilterOptions>& options() const { return options_; }
    // How many rows hold each choice, in the order of options().
    const std::vector<int>& stateCounts() const { return stateCounts_; }
    const std::vector<int>& vpcCounts() const { return vpcCounts_; }
    const std::vector<int>& securityGroupCounts() const { return groupCounts_; }

private:
    std::shared_ptr<const EC2FilterOptions> options_;
    std::vector<int> stateCounts_;
    std::vector<int> vpcCounts_;
    std::vector<int> groupCounts_;
};

}  // namespace pelko
