#!/usr/bin/env python3
"""Times botocore's own response parsers (the ones the AWS CLI runs) on the pages pelko_bench parses,
and compares them with pelko_bench's results.

    botocore_compare.py DATA_DIR [--pelko-results FILE.json] [--repetitions N] [--check]

DATA_DIR holds the pages written by `pelko_bench --write-data DATA_DIR`. With --pelko-results (the
output of `pelko_bench --benchmark_format=json`), it prints Pelko's times beside botocore's, their
ratio, and whether the targets hold: at least 10 times faster than botocore (20 times on the RDS DB
instance and IAM policy pages), and the EC2 parse-and-map
within 2 times of a bare libxml2 parse. --check makes a missed target exit with status 1.
"""

import argparse
import glob
import json
import os
import statistics
import sys
import time

import botocore
import botocore.loaders
import botocore.model
import botocore.parsers

SPEED_TARGET = 10.0
RDS_SPEED_TARGET = 20.0
IAM_SPEED_TARGET = 20.0
ROUTE53_SPEED_TARGET = 20.0
LIBXML2_TARGET = 2.0


def output_shape(service, version, operation):
    loader = botocore.loaders.Loader()
    model = botocore.model.ServiceModel(loader.load_service_model(service, "service-2", version), service)
    op = model.operation_model(operation)
    return model.metadata["protocol"], op.output_shape


def time_runs(fn, repetitions):
    runs = []
    result = None
    for _ in range(repetitions):
        start = time.perf_counter()
        result = fn()
        runs.append(time.perf_counter() - start)
    return statistics.median(runs), result


def botocore_ec2(pages, repetitions):
    protocol, shape = output_shape("ec2", "2016-11-15", "DescribeInstances")
    # The factory the CLI's session uses; for the ec2 protocol it yields EC2QueryParser.
    parser = botocore.parsers.create_parser(protocol)
    assert isinstance(parser, botocore.parsers.EC2QueryParser), type(parser)

    def run():
        count = 0
        for body in pages:
            parsed = parser.parse({"body": body, "headers": {}, "status_code": 200}, shape)
            for reservation in parsed["Reservations"]:
                count += len(reservation["Instances"])
        return count

    seconds, count = time_runs(run, repetitions)
    if count != 10000:
        sys.exit(f"botocore parsed {count} instances, expected 10000")
    return seconds


def botocore_dynamodb(page, repetitions):
    protocol, shape = output_shape("dynamodb", "2012-08-10", "Scan")
    parser = botocore.parsers.create_parser(protocol)
    assert isinstance(parser, botocore.parsers.JSONParser), type(parser)

    def run():
        parsed = parser.parse({"body": page, "headers": {}, "status_code": 200}, shape)
        return len(parsed["Items"])

    seconds, count = time_runs(run, repetitions)
    if count != 1000:
        sys.exit(f"botocore parsed {count} items, expected 1000")
    return seconds


def botocore_xml_list(service, version, operation, parser_class, list_key, expected, pages, repetitions):
    """Median seconds for botocore's parser of the operation's protocol to parse every page, checking
    that the pages' lists `list_key` hold `expected` records in all."""
    protocol, shape = output_shape(service, version, operation)
    parser = botocore.parsers.create_parser(protocol)
    assert isinstance(parser, parser_class), type(parser)

    def run():
        count = 0
        for body in pages:
            parsed = parser.parse({"body": body, "headers": {}, "status_code": 200}, shape)
            count += len(parsed[list_key])
        return count

    seconds, count = time_runs(run, repetitions)
    if count != expected:
        sys.exit(f"botocore parsed {count} {operation} records, expected {expected}")
    return seconds


def pelko_times(path):
    """Median real time in seconds per benchmark name (without the aggregate suffix)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    times = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"pelko_bench: {b['name']} failed: {b.get('error_message')}")
        name = b.get("run_name", b["name"]).split("/")[0]  # "BM_x/real_time" -> "BM_x"
        kind = b.get("aggregate_name")
        if kind not in (None, "median"):
            continue
        # A median aggregate wins over a single run of the same name.
        if kind == "median" or name not in times:
            times[name] = b["real_time"] * scale[b["time_unit"]]
    return times


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("data_dir")
    ap.add_argument("--pelko-results")
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()

    page_files = sorted(glob.glob(os.path.join(args.data_dir, "ec2-describe-instances-*.xml")))
    if len(page_files) != 10:
        sys.exit(f"expected 10 DescribeInstances pages in {args.data_dir}, found {len(page_files)}")
    pages = [open(p, "rb").read() for p in page_files]
    scan = open(os.path.join(args.data_dir, "dynamodb-scan.json"), "rb").read()
    s3_files = sorted(glob.glob(os.path.join(args.data_dir, "s3-list-objects-v2-*.xml")))
    if len(s3_files) != 10:
        sys.exit(f"expected 10 ListObjectsV2 pages in {args.data_dir}, found {len(s3_files)}")
    s3_pages = [open(p, "rb").read() for p in s3_files]
    rds_files = sorted(glob.glob(os.path.join(args.data_dir, "rds-describe-db-instances-*.xml")))
    if len(rds_files) != 10:
        sys.exit(f"expected 10 DescribeDBInstances pages in {args.data_dir}, found {len(rds_files)}")
    rds_pages = [open(p, "rb").read() for p in rds_files]
    iam_files = sorted(glob.glob(os.path.join(args.data_dir, "iam-list-policies-*.xml")))
    if len(iam_files) != 10:
        sys.exit(f"expected 10 ListPolicies pages in {args.data_dir}, found {len(iam_files)}")
    iam_pages = [open(p, "rb").read() for p in iam_files]
    r53_files = sorted(glob.glob(os.path.join(args.data_dir, "route53-list-resource-record-sets-*.xml")))
    if len(r53_files) != 2:
        sys.exit(f"expected 2 ListResourceRecordSets pages in {args.data_dir}, found {len(r53_files)}")
    r53_pages = [open(p, "rb").read() for p in r53_files]

    print(f"botocore {botocore.__version__} from {os.path.dirname(botocore.__file__)} "
          f"(Python {sys.version.split()[0]}), median of {args.repetitions} runs")
    ec2_seconds = botocore_ec2(pages, args.repetitions)
    dynamo_seconds = botocore_dynamodb(scan, args.repetitions)
    s3_seconds = botocore_xml_list("s3", "2006-03-01", "ListObjectsV2", botocore.parsers.RestXMLParser, "Contents",
                                   10000, s3_pages, args.repetitions)
    rds_seconds = botocore_xml_list("rds", "2014-10-31", "DescribeDBInstances", botocore.parsers.QueryParser,
                                    "DBInstances", 1000, rds_pages, args.repetitions)
    iam_seconds = botocore_xml_list("iam", "2010-05-08", "ListPolicies", botocore.parsers.QueryParser,
                                    "Policies", 1000, iam_pages, args.repetitions)
    r53_seconds = botocore_xml_list("route53", "2013-04-01", "ListResourceRecordSets", botocore.parsers.RestXMLParser,
                                    "ResourceRecordSets", 600, r53_pages, args.repetitions)

    rows = []
    ok = True
    if args.pelko_results:
        pelko = pelko_times(args.pelko_results)
        ours_ec2 = pelko["BM_Ec2DescribeInstances_ParseAndMap"]
        bare = pelko["BM_Ec2DescribeInstances_BareLibxml2"]
        ours_dynamo = pelko["BM_DynamoDbScan_ParseAndMap"]
        ours_s3 = pelko["BM_S3ListObjectsV2_ParseAndMap"]
        ours_rds = pelko["BM_RdsDescribeDBInstances_ParseAndMap"]
        ours_iam = pelko["BM_IAMListPolicies_ParseAndMap"]
        ours_r53 = pelko["BM_Route53ListResourceRecordSets_ParseAndMap"]
        ec2_ratio = ec2_seconds / ours_ec2
        dynamo_ratio = dynamo_seconds / ours_dynamo
        libxml_ratio = ours_ec2 / bare
        rows = [
            ("EC2 DescribeInstances, 10 pages / 10,000 instances", ours_ec2, ec2_seconds, ec2_ratio),
            ("DynamoDB Scan, 1,000 items", ours_dynamo, dynamo_seconds, dynamo_ratio),
            ("S3 ListObjectsV2, 10 pages / 10,000 keys", ours_s3, s3_seconds, s3_seconds / ours_s3),
            ("RDS DescribeDBInstances, 10 pages / 1,000 instances", ours_rds, rds_seconds, rds_seconds / ours_rds),
            ("IAM ListPolicies, 10 pages / 1,000 policies", ours_iam, iam_seconds, iam_seconds / ours_iam),
            ("Route 53 ListResourceRecordSets, 2 pages / 600 sets", ours_r53, r53_seconds, r53_seconds / ours_r53),
        ]
        print()
        print(f"{'':52} {'Pelko':>10} {'botocore':>10} {'botocore/Pelko':>15}")
        for label, ours, theirs, ratio in rows:
            target = (RDS_SPEED_TARGET if label.startswith("RDS")
                      else IAM_SPEED_TARGET if label.startswith("IAM")
                      else ROUTE53_SPEED_TARGET if label.startswith("Route 53") else SPEED_TARGET)
            verdict = "ok" if ratio >= target else f"MISSED (target {target:.0f}x)"
            print(f"{label:52} {ours * 1e3:8.1f}ms {theirs * 1e3:8.1f}ms {ratio:14.1f}x  {verdict}")
            ok = ok and ratio >= target
        if "BM_DynamoDbScan_DomParseAndMap" in pelko:
            dom = pelko["BM_DynamoDbScan_DomParseAndMap"]
            print(f"{'  (same items through a JSON DOM first)':52} {dom * 1e3:8.1f}ms {dynamo_seconds * 1e3:8.1f}ms "
                  f"{dynamo_seconds / dom:14.1f}x  for comparison")
        print()
        verdict = "ok" if libxml_ratio <= LIBXML2_TARGET else f"MISSED (target {LIBXML2_TARGET:.0f}x)"
        print(f"EC2 parse and map {ours_ec2 * 1e3:.1f}ms vs bare libxml2 parse {bare * 1e3:.1f}ms: "
              f"{libxml_ratio:.2f}x  {verdict}")
        if "BM_Ec2DescribeInstances_ParseOnly" in pelko:
            parse_only = pelko["BM_Ec2DescribeInstances_ParseOnly"]
            print(f"  of which XmlDocument::parse {parse_only * 1e3:.1f}ms ({parse_only / bare:.2f}x bare), "
                  f"mapping {max(ours_ec2 - parse_only, 0) * 1e3:.1f}ms")
        ok = ok and libxml_ratio <= LIBXML2_TARGET
    else:
        print(f"EC2 DescribeInstances, 10 pages / 10,000 instances: {ec2_seconds * 1e3:.1f}ms")
        print(f"DynamoDB Scan, 1,000 items: {dynamo_seconds * 1e3:.1f}ms")
        print(f"S3 ListObjectsV2, 10 pages / 10,000 keys: {s3_seconds * 1e3:.1f}ms")
        print(f"RDS DescribeDBInstances, 10 pages / 1,000 instances: {rds_seconds * 1e3:.1f}ms")
        print(f"IAM ListPolicies, 10 pages / 1,000 policies: {iam_seconds * 1e3:.1f}ms")
        print(f"Route 53 ListResourceRecordSets, 2 pages / 600 sets: {r53_seconds * 1e3:.1f}ms")

    if args.check and not ok:
        sys.exit(1)


if __name__ == "__main__":
    main()
