/*
 * Turns a navigation item into a newly built screen widget. makeScreen picks the view class in a
 * switch and passes on the application state and the parent; for some screens it also makes a view
 * model and hands it to the view. An item without a case goes to makePlaceholder, which builds a
 * notice from the item's own icon, title and service. Nothing is cached here, so asking twice for
 * one item gives two separate widgets. The view headers are needed in full because the classes are
 * constructed and converted to QWidget* here.
 */
#include "Pelko/views/shell/ScreenFactory.h"

#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/views/amplify/AmplifyAppListView.h"
#include "Pelko/views/amplify/AmplifyBranchListView.h"
#include "Pelko/views/amplify/AmplifyJobListView.h"
#include "Pelko/views/cloudfront/CloudFrontListView.h"
#include "Pelko/views/cloudwatch/CloudWatchAlarmListView.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupListView.h"
#include "Pelko/views/apigateway/ApiGatewayApiListView.h"
#include "Pelko/views/apigateway/ApiGatewayRouteListView.h"
#include "Pelko/views/apigateway/ApiGatewayStageListView.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamListView.h"
#include "Pelko/views/dynamodb/DynamoDBItemListView.h"
#include "Pelko/views/dynamodb/DynamoDBBackupListView.h"
#include "Pelko/views/dynamodb/DynamoDBTableListView.h"
#include "Pelko/views/ecr/ECRImageListView.h"
#include "Pelko/views/ecr/ECRRepositoryListView.h"
#include "Pelko/views/ec2/AMIListView.h"
#include "Pelko/views/ec2/EC2ListView.h"
#include "Pelko/views/ec2/ElasticIPListView.h"
#include "Pelko/views/ec2/KeyPairListView.h"
#include "Pelko/views/ec2/SecurityGroupListView.h"
#include "Pelko/views/ec2/SnapshotListView.h"
#include "Pelko/views/ec2/VolumeListView.h"
#include "Pelko/views/lambda/LambdaListView.h"
#include "Pelko/views/sqs/SQSQueueListView.h"
#include "Pelko/views/rds/RDSListView.h"
#include "Pelko/views/iam/IAMGroupListView.h"
#include "Pelko/views/iam/IAMPolicyListView.h"
#include "Pelko/views/iam/IAMRoleListView.h"
#include "Pelko/views/iam/IAMUserListView.h"
#include "Pelko/views/rds/RDSParameterGroupListView.h"
#include "Pelko/views/rds/RDSSnapshotListView.h"
#include "Pelko/views/rds/RDSSubnetGroupListView.h"
#include "Pelko/views/s3/S3BucketListView.h"
#include "Pelko/views/shell/ScreenPlaceholderView.h"
#include "Pelko/views/vpc/InternetGatewayListView.h"
#include "Pelko/views/vpc/NATGatewayListView.h"
#include "Pelko/views/vpc/NetworkACLListView.h"
#include "Pelko/views/vpc/NetworkInterfaceListView.h"
#include "Pelko/views/vpc/RouteTableListView.h"
#include "Pelko/views/vpc/SubnetListView.h"
#include "Pelko/views/vpc/VPCEndpointListView.h"
#include "Pelko/views/vpc/VPCListView.h"
#include "Pelko/views/route53/HostedZoneListView.h"
#include "Pelko/views/route53/RecordSetListView.h"
#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/ssm/SSMParameterListView.h"
#include "Pelko/views/elasticache/ElastiCacheClusterListView.h"
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupListView.h"
#include "Pelko/views/elasticache/ElastiCacheServerlessCacheListView.h"
#include "Pelko/views/elasticache/ElastiCacheSnapshotListView.h"
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupListView.h"
#include "Pelko/views/costexplorer/CostExplorerDashboardView.h"
#include "Pelko/viewmodels/costexplorer/CostExplorerViewModel.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/sns/SNSSubscriptionListView.h"
#include "Pelko/views/sns/SNSTopicListView.h"
#include "Pelko/views/elb/ELBListenerListView.h"
#include "Pelko/views/elb/ELBLoadBalancerListView.h"
#include "Pelko/views/elb/ELBTargetGroupListView.h"
#include "Pelko/views/ecs/ECSClusterListView.h"
#include "Pelko/views/ecs/ECSServiceListView.h"
#include "Pelko/views/ecs/ECSTaskDefinitionListView.h"
#include "Pelko/views/ecs/ECSTaskListView.h"

#include <QString>

namespace pelko {

namespace {
QWidget* makePlaceholder(NavigationItem item, QWidget* parent) {
    const std::string_view title = item.title();
    const std::string_view service = item.service().title();
    return new ScreenPlaceholderView(
        QString::fromUtf8(item.icon().data(), static_cast<qsizetype>(item.icon().size())),
        QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
        QStringLiteral("The %1 screen of %2 is not available in this version.")
            .arg(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                 QString::fromUtf8(service.data(), static_cast<qsizetype>(service.size()))),
        parent);
}
}  // namespace

// The parent goes to the new widget's constructor, which by Qt's convention makes it the owner;
// with a null parent the caller has to own the result. NavigationItem has methods, so it is a
// class, and the switch relies on its implicit conversion to the constants used as case labels.
// Each case returns, so none runs into the next and their order does not affect the result.
QWidget* makeScreen(NavigationItem item, AppViewModel& app, QWidget* parent) {
    (void)app;
    // Each screen's own view takes its place here as it is built, e.g.
    //   case NavigationItem::cloudWatchAlarms: return new CloudWatchAlarmListView(app, parent);
    switch (item) {
        // The plain form: the view gets the application state and the parent, and no view model is
        // made here.
        case NavigationItem::ec2: return new EC2ListView(app, parent);
        case NavigationItem::amis: return new AMIListView(app, parent);
        case NavigationItem::volumes: return new VolumeListView(app, parent);
        case NavigationItem::snapshots: return new SnapshotListView(app, parent);
        case NavigationItem::elasticIPs: return new ElasticIPListView(app, parent);
        // The network screens stand in two groups: these four, and the interfaces, gateways and
        // ACLs after the IAM cases.
        case NavigationItem::vpcs: return new VPCListView(app, parent);
        case NavigationItem::subnets: return new SubnetListView(app, parent);
        case NavigationItem::routeTables: return new RouteTableListView(app, parent);
        case NavigationItem::vpcEndpoints: return new VPCEndpointListView(app, parent);
        case NavigationItem::keyPairs: return new KeyPairListView(app, parent);
        case NavigationItem::s3Buckets: return new S3BucketListView(app, parent);
        case NavigationItem::securityGroups: return new SecurityGroupListView(app, parent);
        case NavigationItem::iamUsers: return new IAMUserListView(app, parent);
        case NavigationItem::iamRoles: return new IAMRoleListView(app, parent);
        case NavigationItem::iamGroups: return new IAMGroupListView(app, parent);
        case NavigationItem::iamPolicies: return new IAMPolicyListView(app, parent);
        case NavigationItem::networkInterfaces: return new NetworkInterfaceListView(app, parent);
        case NavigationItem::internetGateways: return new InternetGatewayListView(app, parent);
        case NavigationItem::natGateways: return new NATGatewayListView(app, parent);
        case NavigationItem::networkACLs: return new NetworkACLListView(app, parent);
        // The constant and the class are named differently here: databases opens RDSListView,
        // while the three cases below carry the RDS name on both sides.
        case NavigationItem::databases: return new RDSListView(app, parent);
        case NavigationItem::rdsSnapshots: return new RDSSnapshotListView(app, parent);
        case NavigationItem::rdsParameterGroups: return new RDSParameterGroupListView(app, parent);
        case NavigationItem::rdsSubnetGroups: return new RDSSubnetGroupListView(app, parent);
        case NavigationItem::cloudFrontDistributions: return new CloudFrontListView(app, parent);
        case NavigationItem::cloudWatchAlarms: return new CloudWatchAlarmListView(app, parent);
        case NavigationItem::cloudWatchLogGroups: return new CloudWatchLogGroupListView(app, parent);
        case NavigationItem::lambdaFunctions: return new LambdaListView(app, parent);
        // This view takes its view model as an argument. The model is made without a parent and
        // this function keeps no pointer to it, so its lifetime is in the hands of the view that
        // receives it. Each call makes a new one, so two log stream screens do not share the
        // object.
        case NavigationItem::cloudWatchLogStreams:
            return new CloudWatchLogStreamListView(app, new CloudWatchLogStreamViewModel, parent);
        case NavigationItem::dynamoDBTables: return new DynamoDBTableListView(app, parent);
        case NavigationItem::dynamoDBItems: return new DynamoDBItemListView(app, parent);
        case NavigationItem::dynamoDBBackups:
            return new DynamoDBBackupListView(app, new DynamoDBBackupViewModel, parent);
        case NavigationItem::hostedZones: return new HostedZoneListView(app, parent);
        // The zone list above is not handed this view model; app is the object that both screens
        // receive.
        case NavigationItem::recordSets: return new RecordSetListView(app, new RecordSetViewModel, parent);
        // No view model is passed in; the one this view uses can be reached through its
        // viewModel() accessor.
        case NavigationItem::secretsManagerSecrets: return new SecretsManagerSecretListView(app, parent);
        case NavigationItem::ssmParameters: return new SSMParameterListView(app, parent);
        case NavigationItem::elastiCacheClusters: return new ElastiCacheClusterListView(app, parent);
        case NavigationItem::elastiCacheReplicationGroups: return new ElastiCacheReplicationGroupListView(app, parent);
        case NavigationItem::elastiCacheServerlessCaches: return new ElastiCacheServerlessCacheListView(app, parent);
        case NavigationItem::elastiCacheSnapshots: return new ElastiCacheSnapshotListView(app, parent);
        // The two ECR cases stand among the ElastiCache ones, whose last case, the subnet groups,
        // follows them.
        case NavigationItem::ecrRepositories: return new ECRRepositoryListView(app, parent);
        case NavigationItem::ecrImages: return new ECRImageListView(app, parent);
        case NavigationItem::elastiCacheSubnetGroups: return new ElastiCacheSubnetGroupListView(app, parent);
        // A dashboard rather than a list, but made in the same way as the lists that take a new
        // view model.
        case NavigationItem::costExplorerDashboard:
            return new CostExplorerDashboardView(app, new CostExplorerViewModel, parent);
        case NavigationItem::snsTopics: return new SNSTopicListView(app, parent);
        // This SNSViewModel belongs to the subscription screen's call alone; the topic screen
        // above is not given it.
        case NavigationItem::snsSubscriptions: return new SNSSubscriptionListView(app, new SNSViewModel, parent);
        case NavigationItem::sqsQueues: return new SQSQueueListView(app, parent);
        case NavigationItem::elbLoadBalancers: return new ELBLoadBalancerListView(app, parent);
        case NavigationItem::elbListeners: return new ELBListenerListView(app, parent);
        case NavigationItem::elbTargetGroups: return new ELBTargetGroupListView(app, parent);
        case NavigationItem::amplifyApps: return new AmplifyAppListView(app, parent);
        // Of the three Amplify screens, this is the one that gets its view model from here; the
        // app and job lists take the plain form.
        case NavigationItem::amplifyBranches:
            return new AmplifyBranchListView(app, new AmplifyBranchViewModel, parent);
        case NavigationItem::amplifyJobs: return new AmplifyJobListView(app, parent);
        case NavigationItem::apiGatewayApis: return new ApiGatewayApiListView(app, parent);
        case NavigationItem::apiGatewayRoutes: return new ApiGatewayRouteListView(app, parent);
        case NavigationItem::apiGatewayStages: return new ApiGatewayStageListView(app, parent);
        case NavigationItem::ecsClusters: return new ECSClusterListView(app, parent);
        case NavigationItem::ecsServices: return new ECSServiceListView(app, parent);
        case NavigationItem::ecsTasks: return new ECSTaskListView(app, parent);
        case NavigationItem::ecsTaskDefinitions: return new ECSTaskDefinitionListView(app, parent);
        // Catches the items without a case, so a new constant in NavigationItem still gets a
        // widget. In return, compilers usually give no warning about a missing case when a switch
        // has a default, so the placeholder on the screen is the sign that a case has yet to be
        // added.
        default:
            return makePlaceholder(item, parent);
    }
}

}  // namespace pelko
