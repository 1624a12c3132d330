#pragma once
// The columns of a security-group rule that every rule table shows alike (the security-group
// screen's rules panel, the instance screen's "Security Groups" tab). Each table lists the ones it
// shows in its own order:
//
//   using namespace ruleColumns;
//   model->setColumns({name(), ruleId(), ipVersion(), type(), protocol(), portRange(),
//                      source(QStringLiteral("Source")), description()});
//
// An empty name or description shows "-" in the secondary colour.

#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "Pelko/views/frame/TableModel.h"

#include <QString>

namespace pelko::ruleColumns {

using Column = TableColumn<SecurityGroupRule>;

Column name();
Column ruleId();
Column ipVersion();
Column type();
Column protocol();
Column portRange();
// "Source" for inbound rules, "Destination" for outbound ones.
Column source(const QString& title);
Column description();

}  // namespace pelko::ruleColumns
