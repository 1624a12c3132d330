#!/usr/bin/env python3
"""Times botocore's own response parsers (the ones the AWS CLI runs) on the pages pelko_bench parses,
and compares them with pelko_bench's results.

    botocore_compare.py DATA_DIR [--pelko-results FILE.json] [--pelko-bench PELKO_BENCH] [--repetitions N]
                        [--check] [--rows-out ROWS.json] [--only REGEX]

DATA_DIR holds the pages written by `pelko_bench --write-data DATA_DIR`. With --pelko-results (the
output of `pelko_bench --benchmark_format=json`) or --pelko-bench (the program, which then times each
row in rounds, as many as --repetitions: in each, Pelko's cases and then botocore's parser, the same
number of runs each, so that a drift of the machine's speed moves both sides of a round alike), it
prints Pelko's times beside botocore's, their ratio, and whether each row holds its targets
(TARGETS). With --pelko-bench a row's figures are the medians over its rounds of each round's own
ratios (botocore's time over Pelko's, Pelko's over the bare parse's, both from the same round), with
their range over the rounds. The targets are: at least 20 times faster than botocore, and
for the XML rows parse-and-map within 1.3 times of a bare parse of the same bytes by libxml2, whose
tree Pelko's reader replaced; SQS, whose time is the parse of its message bodies (botocore's json
parser is C code there too), within 1.2 times of simdjson's bare parse instead. --check makes a
missed target exit with status 1, naming the rows; every target is one the build holds, so a check
that fails says which row fell. --rows-out writes each row's times, ratios (with each round's),
targets and misses as JSON, for bench/summarize.py to put several runs together. --only times just
the rows whose label REGEX finds (to try one row).
"""

import argparse
import glob
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

import botocore
import botocore.loaders
import botocore.model
import botocore.parsers

SPEED_TARGET = 20.0
BARE_PARSE_TARGET = 1.3

# What --check holds each kind of row to: (at least this many times botocore's speed, at most this
# many times the bare parse); None where a row is not held to one (its figure is still shown). The
# JSON rows map every record into the app's own types after simdjson's parse (2 to 6 times the
# parse's time, which no target holds); a target missed on every run would make every check fail
# and hide the one row that falls.
TARGETS = {
    "xml": (SPEED_TARGET, BARE_PARSE_TARGET),
    "json": (SPEED_TARGET, None),
    "sqs": (None, 1.2),
}


def missed_targets(speed, over_bare, targets, library):
    """The targets a row misses, as words."""
    speed_target, bare_target = targets
    missed = []
    if speed_target is not None and speed < speed_target:
        missed.append(f"under {speed_target:.0f}x botocore")
    if bare_target is not None and over_bare > bare_target:
        missed.append(f"over {bare_target}x bare {library}")
    return missed


def target_text(targets):
    speed_target, bare_target = targets
    parts = []
    if speed_target is not None:
        parts.append(f">= {speed_target:.0f}x")
    if bare_target is not None:
        parts.append(f"<= {bare_target}x bare")
    return ", ".join(parts)


def output_shape(service, version, operation):
    loader = botocore.loaders.Loader()
    model = botocore.model.ServiceModel(loader.load_service_model(service, "service-2", version), service)
    op = model.operation_model(operation)
    return model.metadata["protocol"], op.output_shape


# The runs each side has in one round of a row: the repetitions of each Pelko case, and botocore's
# parses of the same bytes right after them. A Pelko repetition keeps Google Benchmark's half
# second: windows of tens of milliseconds were dominated by each repetition's cold start (the
# DynamoDB Scan case read 2 to 4 times its time).
RUNS_PER_ROUND = 2


def time_runs(fn, repetitions):
    """The fastest of `repetitions` runs of fn, in seconds, and what it returned. Whatever else the
    machine does only ever adds time to a run, so the fastest is the one least disturbed; Pelko's
    side of a round is taken the same way (pelko_row_times)."""
    runs = []
    result = None
    for _ in range(repetitions):
        start = time.perf_counter()
        result = fn()
        runs.append(time.perf_counter() - start)
    return min(runs), result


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


def botocore_json(service, version, operation, page, list_member, expected, repetitions):
    protocol, shape = output_shape(service, version, operation)
    parser = botocore.parsers.create_parser(protocol)
    assert isinstance(parser, botocore.parsers.JSONParser), type(parser)

    def run():
        parsed = parser.parse({"body": page, "headers": {}, "status_code": 200}, shape)
        return len(parsed[list_member])

    seconds, count = time_runs(run, repetitions)
    if count != expected:
        sys.exit(f"botocore parsed {count} {list_member} of {operation}, expected {expected}")
    return seconds


def botocore_pages(service, version, operation, parser_class, list_key, expected, pages, repetitions):
    """The fastest of `repetitions` runs of botocore's parser of the operation's protocol over every
    page, in seconds, checking that the pages' lists `list_key` hold `expected` records in all."""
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


def botocore_sns(topic_pages, attribute_answers, subscription_pages, repetitions):
    """The fastest of `repetitions` runs of botocore's query parser over what a topic and a
    subscription listing read, in seconds: the ListTopics pages, one GetTopicAttributes answer per
    topic, the ListSubscriptions pages."""
    parser = botocore.parsers.create_parser("query")
    assert isinstance(parser, botocore.parsers.QueryParser), type(parser)
    shapes = {op: output_shape("sns", "2010-03-31", op)[1]
              for op in ("ListTopics", "GetTopicAttributes", "ListSubscriptions")}

    def run():
        topics = attributes = subscriptions = 0
        for body in topic_pages:
            topics += len(parser.parse({"body": body, "headers": {}, "status_code": 200}, shapes["ListTopics"])["Topics"])
        for body in attribute_answers:
            parsed = parser.parse({"body": body, "headers": {}, "status_code": 200}, shapes["GetTopicAttributes"])
            attributes += 1 if parsed["Attributes"] else 0
        for body in subscription_pages:
            parsed = parser.parse({"body": body, "headers": {}, "status_code": 200}, shapes["ListSubscriptions"])
            subscriptions += len(parsed["Subscriptions"])
        return topics + attributes + subscriptions

    seconds, count = time_runs(run, repetitions)
    if count != 3000:
        sys.exit(f"botocore parsed {count} SNS records, expected 3000")
    return seconds


def botocore_sqs(list_queues, attributes, receives, repetitions):
    """The fastest of `repetitions` runs of botocore's json parser over a ListQueues answer, one
    GetQueueAttributes answer per queue and the ReceiveMessage answers (as listing and looking at
    messages read them), in seconds."""
    models = {op: output_shape("sqs", "2012-11-05", op) for op in ("ListQueues", "GetQueueAttributes", "ReceiveMessage")}
    parser = botocore.parsers.create_parser(models["ListQueues"][0])
    assert isinstance(parser, botocore.parsers.JSONParser), type(parser)

    def parse(op, body):
        return parser.parse({"body": body, "headers": {}, "status_code": 200}, models[op][1])

    def run():
        queues = len(parse("ListQueues", list_queues)["QueueUrls"])
        read = sum(1 for body in attributes if parse("GetQueueAttributes", body)["Attributes"])
        messages = sum(len(parse("ReceiveMessage", body)["Messages"]) for body in receives)
        return queues, read, messages

    seconds, counts = time_runs(run, repetitions)
    if counts != (1000, 1000, 100):
        sys.exit(f"botocore read {counts} SQS queues, attribute maps and messages, expected (1000, 1000, 100)")
    return seconds


def pelko_runs(path):
    """(name without its suffix, the entry, real seconds) for each entry of a pelko_bench JSON report."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"pelko_bench: {b['name']} failed: {b.get('error_message')}")
        name = b.get("run_name", b["name"]).split("/")[0]  # "BM_x/real_time" -> "BM_x"
        yield name, b, b["real_time"] * scale[b["time_unit"]]


def pelko_times(path):
    """Median real time in seconds per benchmark name (without the aggregate suffix)."""
    times = {}
    for name, b, seconds in pelko_runs(path):
        kind = b.get("aggregate_name")
        if kind not in (None, "median"):
            continue
        # A median aggregate wins over a single run of the same name.
        if kind == "median" or name not in times:
            times[name] = seconds
    return times


def pelko_row_times(bench, ours_name, bare_name, repetitions):
    """A row's two cases timed now by pelko_bench (`bench`): the fastest repetition's real time per
    iteration in seconds, by name, as time_runs takes botocore's."""
    times = {}
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([bench, f"--benchmark_filter=^({ours_name}|{bare_name})/",
                        f"--benchmark_repetitions={repetitions}",
                        # The two cases' repetitions taken in a shuffled turn, so that a drift of
                        # the machine's speed meets both alike and not the later one only.
                        "--benchmark_enable_random_interleaving=true",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL)
        for name, b, seconds in pelko_runs(out.name):
            if b.get("run_type") == "iteration":
                times[name] = min(times.get(name, seconds), seconds)
    missing = {ours_name, bare_name} - set(times)
    if missing:
        sys.exit(f"pelko_bench ran no case named {', '.join(sorted(missing))}")
    return times


def row_figures(rounds):
    """A row's figures from its rounds, each round a dict of the seconds its sides took ("pelko",
    "bare", "botocore"): each ratio is taken within a round, and the row's figure is the median of
    the rounds' ratios, with the lowest and highest; each time is the median of the rounds'. A side
    that met a slow stretch of the machine in one round does not meet the other side's fast run of
    another round."""
    speeds = [r["botocore"] / r["pelko"] for r in rounds]
    over_bare = [r["pelko"] / r["bare"] for r in rounds]
    return {
        "speed": statistics.median(speeds), "speed_low": min(speeds), "speed_high": max(speeds),
        "over_bare": statistics.median(over_bare), "over_bare_low": min(over_bare), "over_bare_high": max(over_bare),
        "pelko_ms": statistics.median(r["pelko"] for r in rounds) * 1e3,
        "bare_ms": statistics.median(r["bare"] for r in rounds) * 1e3,
        "botocore_ms": statistics.median(r["botocore"] for r in rounds) * 1e3,
        "rounds": [{"pelko_ms": r["pelko"] * 1e3, "bare_ms": r["bare"] * 1e3, "botocore_ms": r["botocore"] * 1e3,
                    "speed": speed, "over_bare": over}
                   for r, speed, over in zip(rounds, speeds, over_bare)],
    }


def measure_row(args, pelko, ours_name, bare_name, timed):
    """A row's figures (row_figures): with --pelko-bench timed now in rounds, else from the pass's
    results `pelko` (times by name). `timed(runs)` is botocore's fastest of that many runs."""
    if args.pelko_bench:
        # A row's two sides take turns: a round of Pelko's two cases (a process of their own), then
        # botocore's parser on the same bytes, as many runs as Pelko's, as many rounds as
        # repetitions. The machine's speed drifts by as much as the margins of some rows, and it can
        # stay slow for a second or more: timed one after the other, one side could meet such a
        # stretch whole and the other none of it, and the ratio would be the machine's. This row's
        # rounds only: the whole pass's figures, timed minutes before, give way.
        rounds = []
        for _ in range(args.repetitions):
            ours = pelko_row_times(args.pelko_bench, ours_name, bare_name, RUNS_PER_ROUND)
            rounds.append({"pelko": ours[ours_name], "bare": ours[bare_name], "botocore": timed(RUNS_PER_ROUND)})
        return row_figures(rounds)
    # Unpaired: the pass's medians against botocore's fastest run.
    figures = row_figures([{"pelko": pelko[ours_name], "bare": pelko[bare_name], "botocore": timed(args.repetitions)}])
    del figures["rounds"]
    return figures


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("data_dir")
    ap.add_argument("--pelko-results")
    ap.add_argument("--pelko-bench", help="pelko_bench, to time each row's cases right before botocore's")
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--rows-out")
    ap.add_argument("--only", help="time only the rows whose label this regular expression finds")
    args = ap.parse_args()

    page_files = sorted(glob.glob(os.path.join(args.data_dir, "ec2-describe-instances-*.xml")))
    if len(page_files) != 10:
        sys.exit(f"expected 10 DescribeInstances pages in {args.data_dir}, found {len(page_files)}")
    pages = [open(p, "rb").read() for p in page_files]
    scan = open(os.path.join(args.data_dir, "dynamodb-scan.json"), "rb").read()
    log_events = open(os.path.join(args.data_dir, "logs-get-log-events.json"), "rb").read()
    s3_files = sorted(glob.glob(os.path.join(args.data_dir, "s3-list-objects-v2-*.xml")))
    if len(s3_files) != 10:
        sys.exit(f"expected 10 ListObjectsV2 pages in {args.data_dir}, found {len(s3_files)}")
    s3_pages = [open(p, "rb").read() for p in s3_files]
    scan_files = sorted(glob.glob(os.path.join(args.data_dir, "dynamodb-scan-page-*.json")))
    if len(scan_files) != 3:
        sys.exit(f"expected 3 Scan pages in {args.data_dir}, found {len(scan_files)}")
    scan_pages = [open(p, "rb").read() for p in scan_files]
    browser_files = sorted(glob.glob(os.path.join(args.data_dir, "dynamodb-browser-scan-page-*.json")))
    if len(browser_files) != 60:
        sys.exit(f"expected 60 item browser Scan pages in {args.data_dir}, found {len(browser_files)}")
    browser_pages = [open(p, "rb").read() for p in browser_files]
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
    ssm_files = sorted(glob.glob(os.path.join(args.data_dir, "ssm-describe-parameters-*.json")))
    if len(ssm_files) != 12:
        sys.exit(f"expected 12 DescribeParameters pages in {args.data_dir}, found {len(ssm_files)}")
    ssm_pages = [open(p, "rb").read() for p in ssm_files]
    ecr_files = sorted(glob.glob(os.path.join(args.data_dir, "ecr-describe-images-*.json")))
    if len(ecr_files) != 12:
        sys.exit(f"expected 12 DescribeImages pages in {args.data_dir}, found {len(ecr_files)}")
    ecr_pages = [open(p, "rb").read() for p in ecr_files]
    ce_files = sorted(glob.glob(os.path.join(args.data_dir, "ce-get-cost-and-usage-*.json")))
    if len(ce_files) != 5:
        sys.exit(f"expected 5 GetCostAndUsage answers in {args.data_dir}, found {len(ce_files)}")
    ce_pages = [open(p, "rb").read() for p in ce_files]
    sns_sets = []
    for stem, count in (("sns-list-topics", 10), ("sns-get-topic-attributes", 1000), ("sns-list-subscriptions", 10)):
        files = sorted(glob.glob(os.path.join(args.data_dir, stem + "-*.xml")))
        if len(files) != count:
            sys.exit(f"expected {count} {stem} answers in {args.data_dir}, found {len(files)}")
        sns_sets.append([open(p, "rb").read() for p in files])

    sqs_list = open(os.path.join(args.data_dir, "sqs-list-queues.json"), "rb").read()
    sqs_attributes = [line for line in open(os.path.join(args.data_dir, "sqs-get-queue-attributes.jsonl"), "rb").read().split(b"\n") if line]
    sqs_receive_files = sorted(glob.glob(os.path.join(args.data_dir, "sqs-receive-message-*.json")))
    if len(sqs_receive_files) != 10:
        sys.exit(f"expected 10 ReceiveMessage answers in {args.data_dir}, found {len(sqs_receive_files)}")
    sqs_receives = [open(p, "rb").read() for p in sqs_receive_files]

    if args.pelko_bench:
        how = (f"each row in {args.repetitions} rounds of {RUNS_PER_ROUND} runs a side (the fastest of each side's "
               f"in a round); the medians of the rounds' own ratios, their range in brackets")
    else:
        how = f"the fastest of {args.repetitions} runs"
    print(f"botocore {botocore.__version__} from {os.path.dirname(botocore.__file__)} "
          f"(Python {sys.version.split()[0]}), {how}")
    # (label, Pelko's parse-and-map benchmark, its bare-parse benchmark, the library, what times
    # botocore on the row, the row's targets)
    protocols = [
        ("EC2 DescribeInstances, 10 pages / 10,000 instances", "BM_Ec2DescribeInstances_ParseAndMap",
         "BM_Ec2DescribeInstances_BareLibxml2", "libxml2", lambda runs: botocore_ec2(pages, runs), TARGETS["xml"]),
        ("S3 ListObjectsV2, 10 pages / 10,000 keys", "BM_S3ListObjectsV2_ParseAndMap",
         "BM_S3ListObjectsV2_BareLibxml2", "libxml2", lambda runs: botocore_pages("s3", "2006-03-01", "ListObjectsV2", botocore.parsers.RestXMLParser,
                                           "Contents", 10000, s3_pages, runs), TARGETS["xml"]),
        ("DynamoDB Scan, 1,000 items", "BM_DynamoDbScan_ParseAndMap", "BM_DynamoDbScan_BareSimdjson", "simdjson",
         lambda runs: botocore_json("dynamodb", "2012-08-10", "Scan", scan, "Items", 1000, runs), TARGETS["json"]),
        ("CloudWatch Logs GetLogEvents, 10,000 events", "BM_LogsGetLogEvents_ParseAndMap",
         "BM_LogsGetLogEvents_BareSimdjson", "simdjson",
         lambda runs: botocore_json("logs", "2014-03-28", "GetLogEvents", log_events, "events", 10000, runs), TARGETS["json"]),
        ("RDS DescribeDBInstances, 10 pages / 1,000 instances", "BM_RdsDescribeDBInstances_ParseAndMap",
         "BM_RdsDescribeDBInstances_BareLibxml2", "libxml2",
         lambda runs: botocore_pages("rds", "2014-10-31", "DescribeDBInstances", botocore.parsers.QueryParser,
                           "DBInstances", 1000, rds_pages, runs), TARGETS["xml"]),
        ("IAM ListPolicies, 10 pages / 1,000 policies", "BM_IAMListPolicies_ParseAndMap",
         "BM_IAMListPolicies_BareLibxml2", "libxml2",
         lambda runs: botocore_pages("iam", "2010-05-08", "ListPolicies", botocore.parsers.QueryParser,
                           "Policies", 1000, iam_pages, runs), TARGETS["xml"]),
        ("DynamoDB Scan, 3 pages / 3,000 item rows", "BM_DynamoDbScan3Pages_ItemRows",
         "BM_DynamoDbScan3Pages_BareSimdjson", "simdjson",
         lambda runs: botocore_pages("dynamodb", "2012-08-10", "Scan", botocore.parsers.JSONParser,
                           "Items", 3000, scan_pages, runs), TARGETS["json"]),
        ("DynamoDB item browser, 60 Scan pages of 50 / 3,000 rows with ids and summaries",
         "BM_DynamoDbBrowser60Pages_RowsIdsSummaries", "BM_DynamoDbBrowser60Pages_BareSimdjson", "simdjson",
         lambda runs: botocore_pages("dynamodb", "2012-08-10", "Scan", botocore.parsers.JSONParser,
                        "Items", 3000, browser_pages, runs), TARGETS["json"]),
        ("Route 53 ListResourceRecordSets, 2 pages / 600 sets", "BM_Route53ListResourceRecordSets_ParseAndMap",
         "BM_Route53ListResourceRecordSets_BareLibxml2", "libxml2",
         lambda runs: botocore_pages("route53", "2013-04-01", "ListResourceRecordSets", botocore.parsers.RestXMLParser,
                        "ResourceRecordSets", 600, r53_pages, runs), TARGETS["xml"]),
        ("SSM DescribeParameters, 12 pages / 120 parameters", "BM_SsmDescribeParameters_ParseAndMap",
         "BM_SsmDescribeParameters_BareSimdjson", "simdjson",
         lambda runs: botocore_pages("ssm", "2014-11-06", "DescribeParameters", botocore.parsers.JSONParser,
                        "Parameters", 120, ssm_pages, runs), TARGETS["json"]),
        ("ECR DescribeImages, 12 pages / 1,200 images", "BM_EcrDescribeImages_ParseAndMap",
         "BM_EcrDescribeImages_BareSimdjson", "simdjson",
         lambda runs: botocore_pages("ecr", "2015-09-21", "DescribeImages", botocore.parsers.JSONParser,
                        "imageDetails", 1200, ecr_pages, runs), TARGETS["json"]),
        ("Cost Explorer dashboard, 5 answers / 300 services", "BM_CostExplorerDashboard_ParseAndMap",
         "BM_CostExplorerDashboard_BareSimdjson", "simdjson",
         lambda runs: botocore_pages("ce", "2017-10-25", "GetCostAndUsage", botocore.parsers.JSONParser,
                        "ResultsByTime", 35, ce_pages, runs), TARGETS["json"]),
        ("SNS topics (10 pages + 1,000 attribute answers), 1,000 subscriptions",
         "BM_SnsTopicsAndSubscriptions_ParseAndMap", "BM_SnsTopicsAndSubscriptions_BareLibxml2", "libxml2",
         lambda runs: botocore_sns(*sns_sets, runs), TARGETS["xml"]),
        ("SQS 1,000 queues with their attributes and 100 messages up to 256 KB", "BM_SqsQueuesAndMessages_ParseAndMap",
         "BM_SqsQueuesAndMessages_BareSimdjson", "simdjson",
         lambda runs: botocore_sqs(sqs_list, sqs_attributes, sqs_receives, runs), TARGETS["sqs"]),
    ]

    if args.only:
        protocols = [row for row in protocols if re.search(args.only, row[0])]
        if not protocols:
            sys.exit(f"no row's label matches {args.only!r}")

    misses = []
    rows = []
    if args.pelko_results or args.pelko_bench:
        pelko = pelko_times(args.pelko_results) if args.pelko_results else {}
        # (label, library, targets, figures) of each row.
        measured = []
        for label, ours_name, bare_name, library, timed, targets in protocols:
            measured.append((label, library, targets, measure_row(args, pelko, ours_name, bare_name, timed)))
        print()
        print(f"{'':46} {'Pelko':>9} {'botocore':>10} {'botocore/Pelko':>22}   {'bare parse':>10} {'Pelko/bare':>19}"
              f"  {'target':<22}")
        for label, library, targets, f in measured:
            missed = missed_targets(f["speed"], f["over_bare"], targets, library)
            verdict = "ok" if not missed else "MISSED: " + ", ".join(missed)
            speed = f"{f['speed']:.1f}x ({f['speed_low']:.1f}-{f['speed_high']:.1f})"
            over = f"{f['over_bare']:.2f}x ({f['over_bare_low']:.2f}-{f['over_bare_high']:.2f})"
            print(f"{label:46} {f['pelko_ms']:7.2f}ms {f['botocore_ms']:8.1f}ms {speed:>22}   "
                  f"{f['bare_ms']:8.2f}ms {over:>19}  {target_text(targets):<22} {verdict}")
            if missed:
                misses.append(f"{label}: {', '.join(missed)}")
            rows.append(dict({"label": label, "library": library}, **f, speed_target=targets[0],
                             bare_target=targets[1], missed=missed))
        print(f"(bare parse: {', '.join(sorted({p[3] for p in protocols}))} of the same bytes, nothing mapped)")
        if misses:
            print(f"{len(misses)} row(s) missed a target:")
            for miss in misses:
                print(f"  {miss}")
        else:
            print("every row holds its targets")
    else:
        for label, _, _, _, theirs, _ in protocols:
            print(f"{label}: {theirs(args.repetitions) * 1e3:.1f}ms")

    if args.rows_out:
        with open(args.rows_out, "w") as out:
            json.dump({"botocore": botocore.__version__, "python": sys.version.split()[0], "rows": rows}, out, indent=1)

    if args.check and misses:
        sys.exit(1)


if __name__ == "__main__":
    main()
