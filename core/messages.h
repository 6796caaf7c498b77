// Every text the program writes or shows, in one place (UTF-8 here; the
// products get them as TCVN3 through Utf8ToTcvn3).
#pragma once

#include <string_view>

namespace kavu::msg {

// Titles.
inline constexpr std::string_view kProgramTitle = "Hỗ trợ xử lý số liệu đo vẽ bản đồ Địa chính";
inline constexpr std::string_view kStationTitle = "Đang tính trạm: ";
inline constexpr std::string_view kReadingControlFile = "Đang đọc file khống chế ...";
inline constexpr std::string_view kReadingData = "Đang đọc số liệu ...";
inline constexpr std::string_view kFindingControlPoints = "Đang tìm điểm khống chế ...";

// Message boxes (a lone CR separates lines).
inline constexpr std::string_view kNoFileChosen = "Chú ý: Chưa chọn File số liệu!";
inline constexpr std::string_view kFileNotFound = "Không tìm thấy File: ";
inline constexpr std::string_view kEnterNewFile = "Nhập File mới vào! ";
inline constexpr std::string_view kFileSizeZero = "Chú ý: File có độ lớn =0.";
inline constexpr std::string_view kCheckFileAgain = "Kiểm tra lại File !";
inline constexpr std::string_view kCannotOpen = "Không mở được File: ";
inline constexpr std::string_view kNoDetailData =
    "File không có số liệu điểm chi tiết. Kiểm tra lại!";
inline constexpr std::string_view kNoControlFile = "Chưa chọn file khống chế.";
inline constexpr std::string_view kCannotWrite = "Không ghi được File: ";
// Why: in brackets after the file's path.
inline constexpr std::string_view kNoWritePermission = "không có quyền ghi vào thư mục";
inline constexpr std::string_view kReadOnlyDisk = "ổ đĩa chỉ cho đọc";
inline constexpr std::string_view kDiskFull = "đĩa đầy";
inline constexpr std::string_view kNoSuchFolder = "không có thư mục này";
inline constexpr std::string_view kIsAFolder = "trùng tên một thư mục";
inline constexpr std::string_view kWriteFailed = "lỗi ghi đĩa";
// A typed number that cannot be read: the box's name, then this, then the text.
inline constexpr std::string_view kScaleBox = "Tỷ lệ bản đồ";
inline constexpr std::string_view kTextHeightBox = "Chiều cao chữ";
inline constexpr std::string_view kHeightDecimalsBox = "Số lẻ độ cao";
inline constexpr std::string_view kCannotReadTyped = " không đọc được: ";
// Every box by its name, in the order of TypedBox.
inline constexpr std::string_view kTypedBoxes[] = {
    kScaleBox,
    kTextHeightBox,
    kHeightDecimalsBox,
    "Sai số đo hướng (\")",
    "Sai số đo góc đứng (\")",
    "Sai số đo cạnh (mm)",
    "Sai số đo cạnh (ppm)",
    "Giới hạn số hiệu chỉnh chuẩn hoá",
    "Giới hạn sai số khép góc (\" x căn n)",
    "Giới hạn sai số khép tương đối (1:T)",
};

// The summary.
inline constexpr std::string_view kTotalStations = "Tổng số trạm máy:     ";
inline constexpr std::string_view kTotalPoints = "Tổng số điểm chi tiết: ";
inline constexpr std::string_view kTotalErrors = "Tổng số lỗi: ";
inline constexpr std::string_view kStarted = "Bắt đầu tính: ";
inline constexpr std::string_view kEnded = "Kết thúc tính: ";
inline constexpr std::string_view kContinue = "Bạn có tiếp tục chương trình không ?";
inline constexpr std::string_view kFilesWritten = "Các File đã ghi:";
inline constexpr std::string_view kWrittenIndent = "    ";
inline constexpr std::string_view kStopTooLate =
    "Lệnh dừng tính đến muộn: các File đã được ghi xong.";

// Error report.
inline constexpr std::string_view kErrHeader1 = "        THONG BAO CAC LOI NHAP SO LIEU";
inline constexpr std::string_view kErrHeader2 = "      ----------------------------------";
inline constexpr std::string_view kStationRunTogether = " nhap so lieu bi dinh hoac thiêu diem KC";
inline constexpr std::string_view kOrientationRunTogether =
    " nhap so lieu bi dinh hoac thieu diem KC";
inline constexpr std::string_view kRunTogether = " nhap so lieu bi dinh";
inline constexpr std::string_view kNoInstrumentHeight = " thieu chieu cao may";
inline constexpr std::string_view kNotANumber = " so lieu khong phai so";
inline constexpr std::string_view kNegativeAngle = " nhap goc am";
inline constexpr std::string_view kNegativeDistance = " nhap canh am";
inline constexpr std::string_view kWrongDegrees = " nhap sai phan do";
inline constexpr std::string_view kWrongMinutes = " nhap sai phan phut";
inline constexpr std::string_view kWrongSeconds = " nhap sai phan giay";
inline constexpr std::string_view kDistanceMayBeWrong = " co the nhap sai canh";
inline constexpr std::string_view kWrongCoordinates = " SAI TOA DO!";
inline constexpr std::string_view kOrientation = "Định hướng ";
inline constexpr std::string_view kWrongOrientationDistance = "Sai canh dinh huong";
inline constexpr std::string_view kNoCoordinates = " khong co toa do";
inline constexpr std::string_view kDifferentCoordinates = " KHAC TOA DO:";
inline constexpr std::string_view kAtLine = " Tai dong ";
inline constexpr std::string_view kAnd = " va ";
inline constexpr std::string_view kDX = " DX= ";
inline constexpr std::string_view kDY = " DY= ";
inline constexpr std::string_view kDS = " DS= ";
inline constexpr std::string_view kPoint = "Diem ";
inline constexpr std::string_view kPointColon = "Diem: ";
inline constexpr std::string_view kStation = "Tram ";
inline constexpr std::string_view kOr = " hoac ";
inline constexpr std::string_view kSkippedFrom = "Cac diem mia ";
inline constexpr std::string_view kSkippedTo = " - ";
inline constexpr std::string_view kSkippedEnd = " khong duoc tinh";
inline constexpr std::string_view kUnreadableDeclaration = "Khong hieu khai bao cua File: ";

// Station listing.
inline constexpr std::string_view kCpvHeader[] = {
    "              SO LIEU SO DO SO: ................",
    "   Khu do:................... Xa (Phuong): .................. ",
    "   Huyen (Quan): ............ Tinh (Thanh pho): .............",
    "",
    "Diem TM      Diem DH      Goc P.vi   Canh DH   D.dau   D.cuoi",
    "-------------------------------------------------------------",
};

// Error report: observations and names that cannot be computed as written.
inline constexpr std::string_view kNoDistance = " khong co khoang cach";
inline constexpr std::string_view kWrongZenith = " nhap sai goc dung";
inline constexpr std::string_view kNameTooLong = " ten dai qua 12 ky tu";

// The messages of a report line "Diem " + a point's name in 12 columns + the
// message, which the survey keeps as the name and the message's number.
inline constexpr std::string_view kPointMessages[] = {
    kNotANumber,         kNoDistance,   kWrongZenith,  kNegativeAngle,
    kNegativeDistance,   kWrongDegrees, kWrongMinutes, kWrongSeconds,
    kDistanceMayBeWrong, kRunTogether,  kNameTooLong,
};

// Error report: what the readers of raw instrument files could not use.
inline constexpr std::string_view kRecordsPassedOver = "Ban ghi khong doc duoc: ";
inline constexpr std::string_view kCount = " so dong: ";
inline constexpr std::string_view kFirstAtLine = " dong dau: ";
inline constexpr std::string_view kBacksightSpread = " cac lan ngam dinh huong ";
inline constexpr std::string_view kSpreadSeconds = " lech nhau (giay): ";
inline constexpr std::string_view kAzimuthDisagrees =
    " phuong vi dinh huong trong File khac toa do cua ";
inline constexpr std::string_view kRoundsApart = " cac lan do lech nhau: goc bang (giay) ";
inline constexpr std::string_view kZenithApart = " goc dung (giay) ";
inline constexpr std::string_view kDistanceApart = " canh (m) ";
inline constexpr std::string_view kWrittenOneByOne = ": ghi tung lan do";
// "Diem P" + this + the point its note names + the next + the backsight: a
// check shot that is the sight on the backsight again.
inline constexpr std::string_view kCheckNames = " ghi la diem kiem tra ";
inline constexpr std::string_view kCheckIsBacksight = " nhung trung voi lan ngam dinh huong ";
inline constexpr std::string_view kNotUsedAsCheck = ": khong dung lam diem kiem tra";
inline constexpr std::string_view kNoOrientation = " khong co diem dinh huong: khong duoc tinh";
inline constexpr std::string_view kSlopeWithoutZenith =
    " co canh nghieng ma khong co goc dung: khong co canh bang";
// "Cac diem do A - B" + this: shots of a set-up the recording gives no station.
inline constexpr std::string_view kShotsFrom = "Cac diem do ";
inline constexpr std::string_view kWithoutStation = " khong co ban ghi tram may: khong duoc tinh";
// "Diem P" + this + the differences from the instrument's own coordinates.
inline constexpr std::string_view kOffInstrumentResult = " khac toa do may tinh:";
inline constexpr std::string_view kDH = " DH= ";
inline constexpr std::string_view kRecomputedStation =
    " duoc tinh lai sau cac diem do nay: khong duoc tinh";
inline constexpr std::string_view kSameAsBacksight = " trung toa do voi diem dinh huong ";
inline constexpr std::string_view kSameAsStation = " trung toa do voi tram ";
inline constexpr std::string_view kNotComputed = ": khong duoc tinh";
inline constexpr std::string_view kBacksightAzimuthCheck = " phuong vi nguoc ve ";
inline constexpr std::string_view kScaleNotApplied = "He so ty le khong ap dung: ";
inline constexpr std::string_view kUnitUnknown = "Khong hieu don vi: ";
inline constexpr std::string_view kBadAngle = " goc khong doc duoc: ";
// A point label with no reading after it.
inline constexpr std::string_view kNoReadings = " khong co so do";
// A Geodimeter job read without its area file of coordinates.
inline constexpr std::string_view kNoAreaFile =
    "Khong co File toa do .are cung ten: cac tram khong co toa do";
// A JobXML record marked deleted on the data collector.
inline constexpr std::string_view kDeleted = " (da xoa)";
// The data collector's own mean of rounds, whose rounds are read instead.
inline constexpr std::string_view kCollectorMean = " (trung binh cua may, doc cac lan do)";
// "Diem P" + this: a shot named like a point of known coordinates, taken as
// a check on it; then how far the instrument put it from that point.
inline constexpr std::string_view kNamedLikeKnown = " trung ten diem khong che: la diem kiem tra";
inline constexpr std::string_view kInstrumentPutIt = ", may tinh lech:";

// Message boxes of the readers of raw instrument files.
inline constexpr std::string_view kNotOfItsFormat = "Nội dung File không đúng dạng ";
inline constexpr std::string_view kNothingToCompute = "File không có trạm máy nào tính được: ";
inline constexpr std::string_view kNoStationRecords = "không có bản ghi trạm máy";
inline constexpr std::string_view kNoXmlReader =
    "Bản chương trình này không đọc được File JobXML (không có thư viện XML): ";
inline constexpr std::string_view kNotXml = "File XML hỏng";
// Error report: stations computed from their observations (free stations,
// traverses). "Tram " + the station, then one of these.
inline constexpr std::string_view kTooFewObservations =
    " khong du so do de tinh toa do tram (can 2 diem da biet co canh, hoac 3 diem chi co huong)";
inline constexpr std::string_view kCannotAdjust = " so do khong xac dinh duoc toa do tram";
inline constexpr std::string_view kNoConvergence = " tinh lap khong hoi tu";
// "Tram " + station + kSuspect + kind + target + kLine + line + one of these.
inline constexpr std::string_view kSuspect = ": nghi sai so do ";
inline constexpr std::string_view kLeftOutAgree = ", bo so do nay thi cac so do con lai phu hop";
inline constexpr std::string_view kOneOf = ", bo mot trong cac so do nay thi phu hop";
inline constexpr std::string_view kUnexplained =
    ": so hieu chinh vuot gioi han, khong tim duoc mot so do sai";
inline constexpr std::string_view kHeightsDoubtful =
    ": chenh cao vuot gioi han, khong tim duoc mot so do sai: do cao tram khong dua vao tinh";
inline constexpr std::string_view kTraverse = "Duong chuyen ";
inline constexpr std::string_view kMisclosureOver = ": sai so khep vuot gioi han";
inline constexpr std::string_view kNotForDetail = ": toa do tram khong dua vao tinh diem chi tiet";
inline constexpr std::string_view kKindDirection = "huong ";
inline constexpr std::string_view kKindDistance = "canh ";
inline constexpr std::string_view kKindHeight = "chenh cao ";
inline constexpr std::string_view kAtBookLine = " dong";

// The adjustment report (.bs).
inline constexpr std::string_view kAdjTitle = "        Kết quả bình sai trạm máy";
// The summary's line of the adjustment: "Bình sai trạm: 12 trạm tính được,
// 1 trạm không tính được, 2 trị đo nghi sai".
inline constexpr std::string_view kAdjSummary = "Bình sai trạm: ";
inline constexpr std::string_view kAdjSummaryComputed = " trạm tính được, ";
inline constexpr std::string_view kAdjSummaryNot = " trạm không tính được, ";
inline constexpr std::string_view kAdjSummaryDoubtful = " trị đo nghi sai";
inline constexpr std::string_view kAdjRule = "        -------------------------";
inline constexpr std::string_view kAdjJob = "Số liệu: ";
inline constexpr std::string_view kAdjPrecision = "Độ chính xác máy: hướng ";
inline constexpr std::string_view kAdjZenith = "\", góc đứng ";
inline constexpr std::string_view kAdjDistance = "\", cạnh ";
inline constexpr std::string_view kAdjPpm = " ppm";
inline constexpr std::string_view kAdjLimits = "Giới hạn: số hiệu chỉnh chuẩn hoá ";
inline constexpr std::string_view kAdjAngular = "; khép góc ";
inline constexpr std::string_view kAdjPerRoot = "\" x căn(số góc); khép tương đối 1:";
// After the limits, when the run was asked to take the stations of a part
// beyond them all the same.
inline constexpr std::string_view kAdjGoOnBeyond = "; vượt giới hạn vẫn dùng trạm";
inline constexpr std::string_view kAdjPart = "Phần ";
inline constexpr std::string_view kAdjPartStations = ": trạm ";
inline constexpr std::string_view kAdjCounts = "  Số ẩn: ";
inline constexpr std::string_view kAdjObservations = "  Số trị đo: ";
inline constexpr std::string_view kAdjRedundancy = "  Số dư: ";
inline constexpr std::string_view kAdjIterations = "  Lặp: ";
inline constexpr std::string_view kAdjSigma0 = "  Sai số trung phương trọng số đơn vị m0 = ";
inline constexpr std::string_view kAdjHeights = "  Độ cao: số ẩn ";
inline constexpr std::string_view kAdjHeightsRedundancy = ", số dư ";
inline constexpr std::string_view kAdjHeightsSigma0 = ", m0 = ";
inline constexpr std::string_view kAdjStationsHead = "  Toạ độ trạm";
inline constexpr std::string_view kAdjStationColumns[] = {
    "Tên", "X gần đúng", "Y gần đúng", "X bình sai", "Y bình sai", "H",
    "mX",  "mY",         "mH",         "a",          "b",          "P.vị a"};
inline constexpr std::string_view kAdjOrientationsHead = "  Định hướng";
inline constexpr std::string_view kAdjOrientationColumns[] = {"Trạm", "Dòng", "P.vị số 0", "m\""};
inline constexpr std::string_view kAdjObservationsHead = "  Trị đo";
inline constexpr std::string_view kAdjObservationColumns[] = {
    "Trạm", "Điểm ngắm", "Loại", "Trị đo", "m", "Hiệu chỉnh", "r", "w", "Dòng"};
inline constexpr std::string_view kAdjDirection = "Hướng";
inline constexpr std::string_view kAdjDistanceKind = "Cạnh";
inline constexpr std::string_view kAdjHeightKind = "Chênh cao";
inline constexpr std::string_view kAdjLeftOutMark = " bỏ";
inline constexpr std::string_view kAdjFlagged = "  Trị đo nghi sai (|w| > ";
inline constexpr std::string_view kAdjFlaggedEnd = "):";
inline constexpr std::string_view kAdjLeftOut = "  Bỏ ra ";
inline constexpr std::string_view kAdjLeftOutEnd = ": các trị đo còn lại phù hợp.";
inline constexpr std::string_view kAdjOneOf = "  Bỏ một trong các trị đo này thì phù hợp:";
inline constexpr std::string_view kAdjUnexplained =
    "  Không tìm được một trị đo nào mà bỏ ra thì các trị đo còn lại phù hợp.";
inline constexpr std::string_view kAdjTraverse = "  Đường chuyền ";
inline constexpr std::string_view kAdjAngularMisclosure = "  Sai số khép góc: ";
inline constexpr std::string_view kAdjAngles = "\" (";
inline constexpr std::string_view kAdjAnglesLimit = " góc, giới hạn ";
inline constexpr std::string_view kAdjNoClosingAzimuth =
    "  Sai số khép góc: không có phương vị khép";
inline constexpr std::string_view kAdjLinear = "  Sai số khép toạ độ: fx = ";
inline constexpr std::string_view kAdjFy = "  fy = ";
inline constexpr std::string_view kAdjFs = "  fs = ";
inline constexpr std::string_view kAdjLength = " m;  [S] = ";
inline constexpr std::string_view kAdjRelative = " m;  1:";
inline constexpr std::string_view kAdjClosesExactly = " m;  khép đúng";
inline constexpr std::string_view kAdjOverLimit = "  vượt giới hạn";
inline constexpr std::string_view kAdjCarried =
    "  Toạ độ chưa bình sai (chuyền theo góc và cạnh đo):";
inline constexpr std::string_view kAdjHeightsHeldBack =
    "  Độ cao các trạm phần này không đưa vào tính điểm chi tiết.";
inline constexpr std::string_view kAdjTieMark = " (điểm nối)";
inline constexpr std::string_view kAdjHeldBack =
    "  Toạ độ các trạm phần này không đưa vào tính điểm chi tiết.";
inline constexpr std::string_view kAdjUnsolvedHead = "Trạm không tính được";
inline constexpr std::string_view kAdjLineWord = " dòng ";
inline constexpr std::string_view kAdjTooFew =
    ": không đủ trị đo (cần 2 điểm đã biết có cạnh, hoặc 3 điểm chỉ có hướng)";
inline constexpr std::string_view kAdjSingular = ": trị đo không xác định được toạ độ";
inline constexpr std::string_view kAdjNoConvergence = ": tính lặp không hội tụ";

// Files that the run must not lose.
inline constexpr std::string_view kProductIsInput = " (trùng File đầu vào)";
inline constexpr std::string_view kConversionOverInput =
    "File số liệu chuyển đổi sẽ ghi đè File đầu vào: ";
inline constexpr std::string_view kBeingComputed = "File đang được tính: ";
inline constexpr std::string_view kNotDataFile = "Không phải File dữ liệu: ";
// The files for other programs (GIS, KML, GeoJSON, the point file) and the
// drawing by code. Why one cannot be written, in brackets after its path.
inline constexpr std::string_view kNoReferenceSystem =
    "cần hệ tọa độ VN-2000 của công trình: chưa chọn";
inline constexpr std::string_view kNotInThisBuild =
    "bản chương trình này không ghi được kiểu File này";
// PROJ's database (proj.db), which KML and GeoJSON need, is not installed.
inline constexpr std::string_view kNoProjDatabase =
    "không tìm thấy cơ sở dữ liệu tọa độ proj.db: cài lại chương trình hoặc đặt PROJ_DATA";
inline constexpr std::string_view kNoCodeTable = "không tìm thấy bảng mã điểm";
inline constexpr std::string_view kBadCodeTableLine = "bảng mã điểm sai ở dòng ";
inline constexpr std::string_view kCodeTableLacks = "bảng mã điểm thiếu dòng ";
// The summary's line of the job's reference system.
inline constexpr std::string_view kReferenceSystem = "Hệ tọa độ: ";
// The spatial reference of a file in the local plane.
inline constexpr std::string_view kLocalPlane =
    "Mặt phẳng cục bộ của sổ đo (X bắc, Y đông), không có hệ tọa độ";
// The KML's folders.
inline constexpr std::string_view kKnownPointsFolder = "Điểm khống chế và cọc phụ";
inline constexpr std::string_view kStationFolder = "Trạm ";
inline constexpr std::string_view kCodeFolder = "Mã ";
inline constexpr std::string_view kNoCodeFolder = "Không có mã";
inline constexpr std::string_view kPegKind = "cọc phụ";
inline constexpr std::string_view kControlKind = "khống chế";

// A run the user stopped, in place of the summary.
inline constexpr std::string_view kRunCancelled =
    "Đã dừng tính theo yêu cầu: không ghi File kết quả nào, các File cũ giữ nguyên.";

}  // namespace kavu::msg
