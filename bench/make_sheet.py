#!/usr/bin/python3
"""Writes .vtr documents of realistic skill sheets for the benchmarks: a filled header, four
section texts of several lines, and N project records with Japanese summaries, environments
and languages, details of two to five lines and three to five roles each. The same N always
gives the same bytes, and record i is the same in every size.

    make_sheet.py OUT.vtr RECORDS        one document
    make_sheet.py --sizes DIR [N ...]    DIR/sheet-N.vtr for N (default 10 100 1000 10000)

The ZIP is written with Python's zipfile (tests/app/export_documents.py), independently of
the program.
"""
import datetime
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "tests", "app"))
import export_documents as docs  # noqa: E402

SIZES = (10, 100, 1000, 10000)

CLIENTS = ["大手都市銀行", "地方銀行", "生命保険会社", "損害保険会社", "証券会社", "大手通信キャリア",
           "自動車メーカー", "電機メーカー", "物流会社", "大手小売チェーン", "官公庁", "地方自治体",
           "製薬会社", "航空会社", "鉄道会社", "電力会社", "ガス会社", "大学病院", "出版社",
           "ゲーム会社"]
SYSTEMS = ["勘定系システム", "顧客管理システム", "販売管理システム", "在庫管理システム",
           "生産管理システム", "会計システム", "人事給与システム", "ECサイト", "予約システム",
           "決済基盤", "データ分析基盤", "社内ポータル", "コールセンターシステム",
           "スマートフォンアプリ", "IoT 監視システム", "文書管理システム"]
WORKS = ["の更改", "の新規構築", "の保守・運用", "のクラウド移行", "の機能追加", "の性能改善",
         "の老朽化対応", "の統合", "の再構築", "の法改正対応"]
ENVIRONMENTS = ["Linux (RHEL 8)、Oracle 19c", "Windows Server 2019、SQL Server 2017",
                "AWS (EC2, RDS, S3)", "Azure、Cosmos DB", "z/OS、DB2", "Linux、PostgreSQL 13",
                "Solaris 10、Oracle 11g", "GCP (GKE, BigQuery)", "Android、iOS",
                "Linux、MySQL 8.0、Redis"]
LANGUAGES = ["Java (Spring Boot)", "C#、.NET 6", "COBOL、JCL", "Python、Django", "C、C++",
             "TypeScript、React", "Go", "Kotlin、Swift", "PHP、Laravel", "VB.NET、SQL"]
TASKS = ["現行システムの調査と要件定義を担当。", "基本設計書・詳細設計書を作成。",
         "帳票出力機能の設計から単体試験までを担当。", "バッチ処理の性能改善で処理時間を半減。",
         "結合試験・総合試験の計画と実施。", "顧客との仕様調整、進捗管理を担当。",
         "新人 3 名の指導を兼務。", "移行ツールを作成し、データ移行を完遂。",
         "障害対応の手順を整備し、一次切り分けを担当。", "画面 20 本の製造と単体試験を担当。",
         "コードレビューと品質指標の取りまとめ。", "本番リリース作業と稼働後の保守。"]
TEAMS = ["チーム 5 名", "チーム 8 名（リーダー）", "チーム 12 名", "チーム 3 名（サブリーダー）"]


def date_text(day):
    return day.strftime("%Y/%m/%d/")


def project(i):
    """Record i (from 1): the newest first, each ending some three months before the last
    (a long sheet starts over every hundred records, so every date is a real one)."""
    rng = random.Random(i)
    end = datetime.date(2024, 3, 31) - datetime.timedelta(days=97 * ((i - 1) % 100))
    start = end - datetime.timedelta(days=rng.randint(60, 540))
    summary = rng.choice(CLIENTS) + "向け" + rng.choice(SYSTEMS) + rng.choice(WORKS)
    roles = sorted(rng.sample(range(1, 9), rng.randint(3, 5)))
    details = [rng.choice(TEAMS)] + rng.sample(TASKS, rng.randint(1, 4))
    flags = ["-1" if k in roles else "0" for k in range(1, 9)]
    return [date_text(start), date_text(end), summary, rng.choice(ENVIRONMENTS),
            rng.choice(LANGUAGES)] + flags + ["\r\n".join(details)]


def entries(count):
    texts = {
        "資格.txt": "基本情報技術者試験\r\n応用情報技術者試験\r\nデータベーススペシャリスト試験\r\n"
                   "Oracle Master Gold\r\nAWS 認定ソリューションアーキテクト",
        "所有技能.txt": "Java、C#、C++、Python、COBOL\r\nOracle、SQL Server、PostgreSQL\r\n"
                      "Linux、Windows Server、AWS\r\n要件定義、設計、試験、プロジェクト管理",
        "自己紹介.txt": ("金融系を中心に二十年余り、業務システムの開発に携わってきました。"
                      "要件定義から運用まで一通りの工程を経験しており、"
                      "特にお客様との仕様調整と、品質を落とさずに納期を守る進め方を得意としています。\r\n"
                      "近年はクラウドへの移行案件を多く担当し、"
                      "既存資産を活かしながら段階的に移す計画づくりに力を入れています。"),
        "職歴.txt": "1998年4月 株式会社〇〇システム 入社\r\n2005年10月 株式会社△△ソリューションズ 入社\r\n"
                   "2015年4月 フリーランスとして独立\r\n現在に至る",
    }
    header = ["職務経歴書", "山田 太郎", "東京都千代田区丸の内一丁目", "東京駅", "〇〇大学 工学部 情報工学科",
              "1976/06/19/", "男"]
    return docs.sheet([project(i) for i in range(1, count + 1)], header=header, texts=texts,
                      fields=["期間", "案件概要", "環境", "言語"])


def write(path, count):
    docs.write(path, entries(count))


def main(argv):
    if len(argv) >= 3 and argv[1] == "--sizes":
        sizes = [int(n) for n in argv[3:]] or SIZES
        os.makedirs(argv[2], exist_ok=True)
        for n in sizes:
            write(os.path.join(argv[2], "sheet-%d.vtr" % n), n)
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    write(argv[1], int(argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
